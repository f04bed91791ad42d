// The game fixture on its own: the data it builds, the game it starts in
// this process, frames, keys and reading by name, and a second game in the
// same process after the first has stopped. It names no unit of the game's
// table beyond the first one, so it holds whatever the game's code is.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "tests/game/support/GameFixture.h"

namespace {

using game_test::GameFixture;

constexpr int32_t kRightKey = 39;

class GameFixtureTest : public GameFixture {};

TEST_F(GameFixtureTest, PlacedInstancesAreFoundByObjectAndIdWithTheirPositions)
{
    AddObject("obj_base");
    AddObject("obj_child", {}, "obj_base");
    AddObject("obj_other");
    const int32_t first = Place("obj_base", 16, 32);
    const int32_t child = Place("obj_child", 48, 8);
    Place("obj_other", 0, 0, 100591);
    ASSERT_TRUE(Start());
    EXPECT_EQ(CurrentRoomName(), kRoomName);
    // An object's instances include its children's, in room order.
    ASSERT_EQ(Instances("obj_base").size(), 2u);
    EXPECT_EQ(Instances("obj_base")[0]->m_ID, first);
    EXPECT_EQ(Instances("obj_base")[1]->m_ID, child);
    EXPECT_EQ(Instances("obj_child").size(), 1u);
    EXPECT_TRUE(Instances("obj_missing").empty());
    CInstance* other = InstanceById(100591);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(InstanceOf("obj_other"), other);
    EXPECT_EQ(InstanceOf("obj_child")->i_x, 48.0f);
    EXPECT_EQ(InstanceOf("obj_child")->i_y, 8.0f);
}

TEST_F(GameFixtureTest, FramesKeysAndVariablesAndTheSteppedClock)
{
    AddObject("obj_probe");
    Place("obj_probe", 0, 0);
    ASSERT_TRUE(Start());
    CInstance* probe = InstanceOf("obj_probe");
    ASSERT_NE(probe, nullptr);
    SetNumber(probe, "hits", 3);
    EXPECT_EQ(Number(probe, "hits"), 3.0);
    EXPECT_TRUE(std::isnan(Number(probe, "never_set")));
    EXPECT_TRUE(std::isnan(GlobalNumber("never_set_global")));

    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Frames(), 3);
    // The clock the game reads: one frame at 60 frames a second per frame.
    EXPECT_TRUE(GameClock_IsStepped());
    EXPECT_EQ(GameClock_Now(), 3 * 16667);

    // A key pressed now is down from the next frame until released.
    EXPECT_FALSE(IO_KeyDown(kRightKey));
    PressKey(kRightKey);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(IO_KeyDown(kRightKey));
    ReleaseKey(kRightKey);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(IO_KeyDown(kRightKey));
}

TEST_F(GameFixtureTest, CodeIsNamedByTheLinkedTablesUnitsAndASecondGameStartsAfterTheFirst)
{
    CompiledGameInfo info{};
    CompiledGameInfo_Init(&info);
    ASSERT_GT(info.compiledFunctionCount, 0);
    EXPECT_EQ(game_test::UnitIndex(info.compiledFunctions[0].name), 0);
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(game_test::UnitIndex("qvl_Script_no_such_unit"), -1), "no unit");

    AddObject("obj_a");
    Place("obj_a", 1, 2);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunFrames(2));
    // Asked while the game runs, the index leaves the game's references bound.
    const CompiledGameInfo* running = CompiledGame_Get();
    ASSERT_NE(running, nullptr);
    ASSERT_NE(running->variableRefs[0], nullptr);
    const int32_t boundSlot = running->variableRefs[0]->id;
    EXPECT_GE(boundSlot, 0);
    EXPECT_EQ(game_test::UnitIndex(info.compiledFunctions[0].name), 0);
    EXPECT_EQ(running->variableRefs[0]->id, boundSlot);
    Stop();
    EXPECT_FALSE(GameClock_IsStepped());
    ASSERT_TRUE(Start());
    ASSERT_NE(InstanceOf("obj_a"), nullptr);
    // The first game's shutdown freed the built-ins; the second has them again.
    int32_t id = -1;
    EXPECT_TRUE(Function_Find("show_debug_message", &id));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Frames(), 2);
}

} // namespace
