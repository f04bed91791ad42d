// The per-frame tick: the frame counter, the pause change, and the bounded
// sweeps of the element list, the weak references, the cache names and the
// resources of collected owners.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Files/Window/OS_Info.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

class DozadoviTick : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
    }
    static Value Cache() { return game::__dozadovi_system()[__cache_state]; }
    static int32_t Count(const Var& list)
    {
        return Value(game::__dozadovi_system()[__cache_state][list]).ArrayLength();
    }
    static double Frames() { return game::__dozadovi_system()[__state][__frames].get().Real(); }
    // Runs the tick once, as the time source does.
    void Tick()
    {
        Run([] { game::__dozadovi_tick(); });
    }
    // Makes the collector free what nothing holds any more.
    void Collect()
    {
        Run([] { gc_collect(); });
        ASSERT_TRUE(RunFrames(2));
    }
};

TEST_F(DozadoviTick, ThePauseChangeAsksForTheSettingsAgainEachWay)
{
    // The first tick takes the branch (and the headless window may report
    // a pause as the game starts): let the state settle first.
    ASSERT_TRUE(RunFrames(10));
    Run([] {
        Value state = game::__dozadovi_system()[__state];
        state[__shader_anim_desync] = false;
        state[__shader_anim_desync_to_default] = false;
    });
    ASSERT_TRUE(RunFrames(3));
    auto desync = [] { return game::__dozadovi_system()[__state][__shader_anim_desync].get().Truth(); };
    Run([&] { EXPECT_FALSE(desync()) << "no change, no request"; });
    OS_RegisterPauseEvent();
    ASSERT_TRUE(RunFrames(1));
    Run([&] {
        EXPECT_TRUE(desync());
        EXPECT_TRUE(game::__dozadovi_system()[__state][__shader_anim_desync_to_default].get().Truth());
        game::__dozadovi_system()[__state][__shader_anim_desync] = false;
    });
    ASSERT_TRUE(RunFrames(1)); // the pause ends: another change
    Run([&] { EXPECT_TRUE(desync()); });
}

TEST_F(DozadoviTick, AnElementUndrawnForMoreThanTenFramesLeavesTheCache)
{
    Run([] {
        Value e = game::dozadovi("kept"_s);
        array_push(kept, e);
        e[__last_drawn] = Frames();
    });
    // Within ten frames of its last draw it stays, whatever the sweep sees.
    for (int i = 0; i < 10; ++i) Tick();
    Run([] { EXPECT_EQ(game::dozadovi("kept"_s), kept[Value(0)].get()); });
    // The next frame it goes once the sweep reaches it (one element: at once).
    Tick();
    Run([] {
        EXPECT_EQ(Count(__ecache_array), 0);
        EXPECT_TRUE(variable_struct_get(Cache()[__ecache_dict], "default:kept"_s).IsUndefined());
        EXPECT_NE(game::dozadovi("kept"_s), kept[Value(0)].get()) << "a new element for the text";
    });
}

TEST_F(DozadoviTick, EachSweepExaminesAtMostMaxOfThreeAndTheRootOfItsLength)
{
    for (int n : {5, 100}) {
        Run([&] {
            for (int i = 0; i < n; ++i) game::dozadovi(Value::String("text " + std::to_string(n) + "." + std::to_string(i)));
            // All of them expired.
            Value list = Cache()[__ecache_array];
            for (int i = 0; i < list.ArrayLength(); ++i) list[Value(i)][__last_drawn] = Frames() - 20;
        });
        const int32_t before = Count(__ecache_array);
        Tick();
        const int32_t budget = std::max(3, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(before)))));
        EXPECT_EQ(before - Count(__ecache_array), std::min(budget, before)) << n << " elements";
        // The rest go on later calls, a budget each.
        for (int i = 0; i < 40 && Count(__ecache_array) > 0; ++i) Tick();
        EXPECT_EQ(Count(__ecache_array), 0);
    }
}

// An element that holds its name no longer while it is still in the list
// (marked flushed, as the library-wide flush marks them) is swept later: the
// name now belongs to the element made since, which stays cached.
TEST_F(DozadoviTick, SweepingAnElementLeavesANewerHolderOfItsNameCached)
{
    Run([] {
        Value old = game::dozadovi("name"_s);
        old[__last_drawn] = Frames() - 20;
        old[__flushed] = true;
        Value newer = game::dozadovi("name"_s);
        array_push(kept, newer);
    });
    Tick();
    Run([] {
        EXPECT_EQ(Count(__ecache_array), 1) << "the old element is gone from the list";
        EXPECT_EQ(game::dozadovi("name"_s), kept[Value(0)].get());
    });
}

TEST_F(DozadoviTick, ResourcesOfCollectedOwnersAreFreedAndLiveOnesKept)
{
    Value dead_grid, live_grid;
    Run([&] {
        Value owner = Struct({});
        Value survivor = Struct({});
        array_push(kept, survivor);
        dead_grid = ds_grid_create(2, 2);
        live_grid = ds_grid_create(2, 2);
        Value cache = Cache();
        array_push(cache[__gc_grid_refs], weak_ref_create(owner));
        array_push(cache[__gc_grid_ids], dead_grid);
        array_push(cache[__gc_grid_refs], weak_ref_create(survivor));
        array_push(cache[__gc_grid_ids], live_grid);
        array_push(cache[__gc_vbuff_refs], weak_ref_create(owner));
        array_push(cache[__gc_vbuff_ids], vertex_create_buffer());
        // A model name whose model is gone.
        variable_struct_set(cache[__mcache_dict], "m"_s, weak_ref_create(owner));
        array_push(cache[__mcache_name_array], "m"_s);
    });
    Collect();
    for (int i = 0; i < 5; ++i) Tick();
    Run([&] {
        EXPECT_FALSE(ds_exists(dead_grid, kDsGrid).Truth());
        EXPECT_TRUE(ds_exists(live_grid, kDsGrid).Truth());
        EXPECT_EQ(Count(__gc_grid_refs), 1);
        EXPECT_EQ(Count(__gc_grid_ids), 1);
        EXPECT_EQ(Count(__gc_vbuff_refs), 0);
        EXPECT_EQ(Count(__gc_vbuff_ids), 0);
        EXPECT_EQ(Count(__mcache_name_array), 0);
        EXPECT_FALSE(variable_struct_exists(Cache()[__mcache_dict], "m"_s).Truth());
    });
}

TEST_F(DozadoviTick, DeadWeakReferencesAndNamesAreDroppedAfterTheirElementsGo)
{
    Run([] {
        for (int i = 0; i < 4; ++i) game::dozadovi(Value::String("gone " + std::to_string(i)));
        Value list = Cache()[__ecache_array];
        for (int i = 0; i < list.ArrayLength(); ++i) list[Value(i)][__last_drawn] = Frames() - 20;
    });
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(Count(__ecache_array), 0);
    Collect();
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(Count(__ecache_weak_array), 0);
    EXPECT_EQ(Count(__ecache_name_array), 0);
}

} // namespace
