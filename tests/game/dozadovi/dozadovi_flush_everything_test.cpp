// Flushing every cached text, refreshing the live elements, and asking for
// the shader settings again.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Fills the library's caches, partly through dozadovi() and partly by pushing entries by hand,
// then checks what a flush empties, what it leaves and which weak references a refresh drops.
// Whatever must outlive a collection is pushed to the shared array kept, which SetUp replaces for
// each test.
class DozadoviFlush : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
    }
    static Value Cache() { return game::__dozadovi_system()[__cache_state]; }
    static int32_t Count(const Var& list) { return Value(Cache()[list]).ArrayLength(); }
};

TEST_F(DozadoviFlush, FlushingEverythingEmptiesTheCachesInPlaceAndFreesTheResources)
{
    Value grid;
    Run([&] {
        // Flushing empty caches changes nothing.
        game::dozadovi_flush_everything();
        Value a = game::dozadovi("a"_s);
        Value b = game::dozadovi("b"_s, 2);
        array_push(kept, a);
        array_push(kept, b);
        Value material = game::__dozadovi_texture_get_material(-1);
        array_push(kept, material);
        // The owner stays alive in kept, so the grid's end below can come from the flush alone and
        // not from a dead owner.
        Value owner = Struct({});
        array_push(kept, owner);
        grid = ds_grid_create(1, 1);
        array_push(Cache()[__gc_grid_refs], weak_ref_create(owner));
        array_push(Cache()[__gc_grid_ids], grid);
        variable_struct_set(Cache()[__mcache_dict], "model"_s, weak_ref_create(owner));
        array_push(Cache()[__mcache_name_array], "model"_s);
        // Held from before the flush to show later that the array was emptied and not replaced;
        // other holders of it see the change.
        Value list_before = Cache()[__ecache_array];

        game::dozadovi_flush_everything();
        EXPECT_TRUE(a[__flushed].get().Truth());
        EXPECT_TRUE(b[__flushed].get().Truth());
        EXPECT_FALSE(ds_exists(grid, kDsGrid).Truth()) << "destroyed although its page lives";
        for (const Var* list : {&__ecache_array, &__ecache_name_array, &__gc_grid_refs, &__gc_grid_ids,
                                &__mcache_name_array}) {
            EXPECT_EQ(Count(*list), 0) << list->name();
        }
        EXPECT_EQ(Count(__ecache_weak_array), 2) << "left to the tick";
        EXPECT_EQ(Value(variable_struct_get_names(Cache()[__ecache_dict])).ArrayLength(), 0);
        EXPECT_EQ(Value(variable_struct_get_names(Cache()[__mcache_dict])).ArrayLength(), 0);
        EXPECT_EQ(Value(Cache()[__ecache_array]), list_before) << "the same array, emptied";
        // The flush also cleared the lookup by name, so the same text now builds a new element.
        EXPECT_NE(game::dozadovi("a"_s), a);
        EXPECT_EQ(game::__dozadovi_texture_get_material(-1), material) << "materials stay";
        // A refresh right after leaves the flushed elements as they are.
        game::dozadovi_refresh_everything();
        EXPECT_TRUE(a[__flushed].get().Truth());
    });
}

TEST_F(DozadoviFlush, ARefreshDropsExactlyTheDeadWeakReferences)
{
    Run([] {
        array_push(kept, game::dozadovi("live one"_s));
        game::dozadovi("dead"_s);
        array_push(kept, game::dozadovi("live two"_s));
        // The dead one leaves the list so the collector may free it.
        Value list = Cache()[__ecache_array];
        // Index 1 is "dead", the second element made; a draw time this far back lets the tick drop
        // it.
        list[Value(1)][__last_drawn] = -100;
    });
    // The order matters: the tick lets go of the element, and only then can the collection free
    // it.
    Run([] { game::__dozadovi_tick(); });
    Run([] { gc_collect(); });
    ASSERT_TRUE(RunFrames(2));
    Run([] {
        // The dead reference is still listed here, which gives the refresh something to drop.
        EXPECT_EQ(Count(__ecache_weak_array), 3);
        game::dozadovi_refresh_everything();
        Value weak = Cache()[__ecache_weak_array];
        ASSERT_EQ(weak.ArrayLength(), 2);
        EXPECT_EQ(Value(weak[Value(0)][ref]), kept[Value(0)].get());
        // The survivors keep their order, so "live two" moves from index 2 to 1.
        EXPECT_EQ(Value(weak[Value(1)][ref]), kept[Value(1)].get());
    });
}

} // namespace
