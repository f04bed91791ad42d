// The level-transition triggers on the sample game as it ships, in its
// title room emptied as a stage: the direction each of the four triggers
// and a bare parent take, and the arming cycle a trigger's Begin Step runs
// against the signal bus it holds, the game's own and one a test controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace level_transition_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var xdir{"xdir"}, ydir{"ydir"}, disabled{"disabled"}, testname{"testname"}, DisabledTestBus{"DisabledTestBus"},
    tests{"tests"}, status{"status"}, GetSignalStatus{"GetSignalStatus"}, held{"held"};
Builtin instance_create_depth{"instance_create_depth"}, static_get{"static_get"}, string_of{"string"};

class LevelTransitionTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BootSample());
        ASSERT_TRUE(EmptyTitleRoom());
    }

    CInstance* Make(const Asset<AssetKind::Object>& object)
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] { made = InstanceById(instance_create_depth(64, 64, 0, object).Int()); }), "");
        return made;
    }

    bool Disabled(CInstance* trigger)
    {
        bool out = false;
        EXPECT_EQ(RunOn(trigger, [&] { out = Value(disabled).Truth(); }), "");
        return out;
    }

    void SetDisabled(CInstance* trigger, bool on)
    {
        EXPECT_EQ(RunOn(trigger, [&] { disabled = on; }), "");
    }
};

TEST_F(LevelTransitionTest, EachTriggerStartsArmedOnTheGameBusPointingItsWayAndABareParentPointsRight)
{
    struct Case {
        Asset<AssetKind::Object> object;
        double x, y;
    };
    const Case cases[] = {
        {game::__level_transition_direction, 1, 0}, {game::obj_level_transition_down, 0, 1},
        {game::obj_level_transition_left, -1, 0},   {game::obj_level_transition_right, 1, 0},
        {game::obj_level_transition_up, 0, -1},
    };
    for (const Case& c : cases) {
        CInstance* t = Make(c.object);
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(c.object.index);
        EXPECT_EQ(Number(t, "xdir"), c.x);
        EXPECT_EQ(Number(t, "ydir"), c.y);
        EXPECT_FALSE(Disabled(t));
        std::string name;
        bool gameBus = false;
        EXPECT_EQ(RunOn(t, [&] {
                      name = string_of(testname).Text();
                      gameBus = Value(DisabledTestBus) == static_get(game::Signals);
                  }),
                  "");
        EXPECT_EQ(name, "tumbo_auto_digging");
        EXPECT_TRUE(gameBus);
    }
}

// Without the automatic-digging states the game's signal is false, so a
// trigger used in one step is armed again in the next step's Begin Step; an
// armed trigger never asks its bus (here: one that would fail if asked).
TEST_F(LevelTransitionTest, AUsedTriggerIsArmedAgainInTheNextBeginStepWhileThePlayerIsNotAutoDigging)
{
    CInstance* t = Make(game::obj_level_transition_left);
    ASSERT_NE(t, nullptr);
    SetDisabled(t, true);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Disabled(t));

    ASSERT_EQ(RunOn(t, [] { DisabledTestBus = undefined; }), "");
    ASSERT_TRUE(RunFrames(3));
    EXPECT_FALSE(Disabled(t));
}

// A bus of the test's answers for the trigger's signal: the trigger stays
// used while the signal holds, is armed in the first Begin Step after it
// goes false, stays armed when it holds again, and can be used once more.
TEST_F(LevelTransitionTest, AUsedTriggerStaysUsedWhileItsSignalHoldsAndIsArmedOnceItGoesFalse)
{
    CInstance* t = Make(game::obj_level_transition_up);
    ASSERT_NE(t, nullptr);
    Value bus;
    ASSERT_EQ(RunOn(t, [&] {
                  bus = Struct({{tests, Struct({{held, Struct({{status, true}})}})},
                                {GetSignalStatus, static_get(game::Signals)[GetSignalStatus]}});
                  DisabledTestBus = bus;
                  testname = "held"_s;
                  disabled = true;
              }),
              "");
    const auto signal = [&](bool on) { EXPECT_EQ(RunOn(t, [&] { bus[tests][held][status] = on; }), ""); };

    ASSERT_TRUE(RunFrames(4));
    EXPECT_TRUE(Disabled(t)) << "the signal holds";
    signal(false);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Disabled(t)) << "the first Begin Step after the signal went false";
    signal(true);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(Disabled(t)) << "an armed trigger does not follow the signal";
    SetDisabled(t, true);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Disabled(t)) << "the next dig uses it again";
}

} // namespace

} // namespace level_transition_test
