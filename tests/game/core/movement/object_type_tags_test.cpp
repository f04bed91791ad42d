// The object-type lists: ground, walls without the one-way types, the
// one-way types with obj_owp once, the solid union with and without a tag
// filter, and the cached arrays they hand out.

#include <algorithm>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "game/core/ObjectTypeTags.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/movement/MovementGame.h"

namespace movement_test {
namespace {

using namespace kit;

Var walls{"walls"}, ground{"ground"}, owp{"owp"};

class ObjectTypeTagsTest : public MovementGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    // The object indices a list holds, in its order.
    static std::vector<int32_t> Indices(const Value& list)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list.ArrayLength(); ++i) out.push_back(list[i].get().Int());
        return out;
    }
    static std::vector<int32_t> Sorted(std::vector<int32_t> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(ObjectTypeTagsTest, ListsFollowTheTags)
{
    const int32_t owp = game::obj_owp.index, solid = game::obj_solid.index;
    EXPECT_EQ(RunOn(nullptr, [&] {
                  EXPECT_EQ(Sorted(Indices(game::get_ground_types())), (std::vector<int32_t>{owp, solid, kRound}));
                  // A wall type that is also one-way is no wall.
                  EXPECT_EQ(Indices(game::get_wall_types()), (std::vector<int32_t>{solid, kRound}));
                  // obj_owp carries the tag too and is listed once.
                  EXPECT_EQ(Sorted(Indices(game::get_one_way_solids())), (std::vector<int32_t>{owp, kWallOneWay}));
                  // Ground and wall types once each.
                  EXPECT_EQ(Sorted(Indices(game::get_solid_types())), (std::vector<int32_t>{owp, solid, kRound}));
                  EXPECT_EQ(Sorted(Indices(game::get_solid_types("one-way"_s))),
                            (std::vector<int32_t>{solid, kRound}));
                  // Tags no object carries give empty lists.
                  EXPECT_EQ(game::get_carriable_types().ArrayLength(), 0);
                  EXPECT_EQ(game::get_killed_when_floor_breaks().ArrayLength(), 0);
                  EXPECT_EQ(game::get_moved_by_blowers().ArrayLength(), 0);
                  EXPECT_EQ(game::get_moved_by_platforms().ArrayLength(), 0);
                  EXPECT_FALSE(game::check_moved_by_platforms(game::obj_solid).Truth());
              }),
              "");
}

TEST_F(ObjectTypeTagsTest, CachedListsAreTheSameArrayAndAFilterMakesANewOne)
{
    EXPECT_EQ(RunOn(nullptr, [&] {
                  const Value a = game::get_solid_types(), b = game::get_solid_types();
                  EXPECT_EQ(a.v.pArray, b.v.pArray);
                  EXPECT_EQ(game::get_wall_types().v.pArray, game::get_wall_types().v.pArray);
                  // Only a string is a filter.
                  EXPECT_EQ(game::get_solid_types(3).v.pArray, a.v.pArray);
                  const Value f = game::get_solid_types("one-way"_s), g = game::get_solid_types("one-way"_s);
                  EXPECT_NE(f.v.pArray, g.v.pArray);
                  EXPECT_EQ(Indices(f), Indices(g));
              }),
              "");
}

// The lists read as C++ are the arrays the scripts hand back: on the first
// ask, before any script call made them; after a script's statics member is
// replaced; and after the engine forgets its static structs.
TEST_F(ObjectTypeTagsTest, TheListsReadAsCppAreTheScriptsOwn)
{
    const struct {
        kit::HeldOrInPlace (*direct)();
        const kit::Script& script;
        const Var& member;
    } lists[] = {
        {&game::core::wall_types, game::get_wall_types, walls},
        {&game::core::ground_types, game::get_ground_types, ground},
        {&game::core::one_way_solids, game::get_one_way_solids, owp},
    };
    EXPECT_EQ(RunOn(nullptr, [&] {
                  for (const auto& list : lists) {
                      const Value first = list.direct();
                      EXPECT_EQ(first.v.pArray, list.script().v.pArray) << list.member.name();
                      EXPECT_EQ(list.direct().get().v.pArray, first.v.pArray) << list.member.name();
                      // Replaced where the script keeps it: both read the new list.
                      const Value statics = Value::Object(GetStaticStruct(list.script.id()));
                      statics[list.member] = Array(game::obj_solid);
                      const Value replaced = list.direct();
                      EXPECT_NE(replaced.v.pArray, first.v.pArray) << list.member.name();
                      EXPECT_EQ(replaced.v.pArray, list.script().v.pArray) << list.member.name();
                      statics[list.member] = first;
                  }
                  GetStaticStruct_ForgetAll();
                  for (const auto& list : lists) {
                      EXPECT_EQ(list.direct().get().v.pArray, list.script().v.pArray) << list.member.name();
                  }
              }),
              "");
}

// A list read in place takes no count and gives none back: however often
// it is read, the array keeps the count its holders give it. A list the
// script's call hands back (before its first call, or after the engine
// forgets its static structs) is a counted value of the reader's own, given
// back when the reader ends.
TEST_F(ObjectTypeTagsTest, AListReadInPlaceLeavesItsCountAsItWas)
{
    EXPECT_EQ(RunOn(nullptr, [&] {
                  // The counts are kept while copy-on-write is on.
                  const uint8_t copy_on_write = g_ArrayCopyOnWrite;
                  g_ArrayCopyOnWrite = 1;
                  {
                      GetStaticStruct_ForgetAll();
                      const Value list = game::get_wall_types();
                      const int32_t held = list.v.pArray->refCount;
                      const uint64_t owner = list.v.pArray->ownerId;
                      {
                          const kit::HeldOrInPlace called = game::core::wall_types();
                          EXPECT_FALSE(called.in_place());
                          EXPECT_EQ(called.get().v.pArray, list.v.pArray);
                          EXPECT_EQ(list.v.pArray->refCount, held + 1);
                      }
                      EXPECT_EQ(list.v.pArray->refCount, held);
                      for (int i = 0; i < 3; ++i) {
                          const kit::HeldOrInPlace read = game::core::wall_types();
                          EXPECT_TRUE(read.in_place());
                          EXPECT_EQ(read.get().v.pArray, list.v.pArray);
                          // A copy of it is counted as any copy.
                          const Value copy = read;
                          EXPECT_EQ(list.v.pArray->refCount, held + 1);
                      }
                      EXPECT_EQ(list.v.pArray->refCount, held);
                      EXPECT_EQ(Indices(game::get_wall_types()), Indices(list));
                      // An array no scope owns yet is owned by the scope that
                      // reads it, in place as by a copy.
                      {
                          const ArrayOwnerScope scope(77);
                          list.v.pArray->ownerId = 0;
                          { const Value copy = game::get_wall_types(); }
                          const uint64_t by_copy = list.v.pArray->ownerId;
                          list.v.pArray->ownerId = 0;
                          { const kit::HeldOrInPlace read = game::core::wall_types(); }
                          EXPECT_EQ(by_copy, 77u);
                          EXPECT_EQ(list.v.pArray->ownerId, by_copy);
                          list.v.pArray->ownerId = owner;
                      }
                  }
                  g_ArrayCopyOnWrite = copy_on_write;
              }),
              "");
}

} // namespace
} // namespace movement_test
