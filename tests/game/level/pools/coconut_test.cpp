// The coconut: it hangs until the player is below it within 60 pixels,
// falls, rebounds off the ground at -7.2 from the capped fall and turns
// towards the player at 3, slows by 0.1 a step after its first bounce,
// splashes into water once and floats there after the player, sinks when
// no water is above it, and rides a blower's current from any state; with
// no player in the room it has no side to follow.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/level/pools/PoolsGame.h"

namespace pools_test {

namespace {

using namespace kit;
using namespace game::level::pools;


class CoconutTest : public PoolsGame {
protected:
    CInstance* Coconut(double px, double py)
    {
        CInstance* c = Place(game::obj_coconut, px, py);
        if (c != nullptr) Reset(c);
        return c;
    }
    void StateStep(CInstance* c, int n = 1)
    {
        for (int i = 0; i < n; ++i) ASSERT_EQ(RunOn(c, [] { state(); }), "");
    }
    bool InState(CInstance* c, const Var& which)
    {
        bool same = false;
        EXPECT_EQ(RunOn(c, [&] { same = Value(state) == Value(which); }), "");
        return same;
    }
    // A floor of solids whose top edge is at top, under the stage.
    void Floor(double top) { Solid(StageX() - 200, top, 25, 2); }
};

TEST_F(CoconutTest, ThePlayerBelowWithinSixtyPixelsReleasesItAndOneBesideDoesNot)
{
    const struct {
        const char* name;
        double dx, gap; // of the player's head under the coconut's bottom
        bool released;
    } cases[] = {{"straight below, 30 pixels down", 0, 30, true},
                 {"straight below, 58 pixels down", 0, 58, true},
                 {"straight below, 70 pixels down", 0, 70, false},
                 {"beside it", 60, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* nut = Coconut(StageX(), StageY() - 100);
        ASSERT_TRUE(InState(nut, awaiting_state));
        CInstance* p = Player(StageX() + c.dx, StageY());
        const double head = Num(p, y) - Num(p, bbox_top);
        Set(p, y, Num(nut, bbox_bottom) + c.gap + head);
        StateStep(nut);
        EXPECT_EQ(InState(nut, fall_and_follow_state), c.released);
        EXPECT_EQ(Num(nut, hspd), 0);
        Clear();
    }
}

TEST_F(CoconutTest, ItReboundsAtMinus7Point2TowardsThePlayerAndComesToRestSideways30StepsLater)
{
    const double floor_top = StageY() + 100;
    Floor(floor_top);
    CInstance* p = Player(StageX() + 150, floor_top - 40);
    ASSERT_NE(p, nullptr);
    CInstance* nut = Coconut(StageX(), StageY());
    // Falling at the cap with 3 free pixels above the ground.
    Set(nut, y, Num(nut, y) + (floor_top - 3) - (Num(nut, bbox_bottom) + 1));
    ASSERT_EQ(RunOn(nut, [] {
                  state = fall_and_follow_state;
                  vspd = 5;
              }),
              "");
    const double y0 = Num(nut, y);
    StateStep(nut);
    EXPECT_NEAR(Num(nut, vspd), -7.2, 1e-9);
    EXPECT_LT(Num(nut, y), y0) << "it moves up by the rebound in the same step";
    EXPECT_TRUE(Flag(nut, hit_once));
    EXPECT_EQ(Num(nut, move_dir), 1);
    EXPECT_EQ(Num(nut, hspd), 3);
    StateStep(nut, 29);
    EXPECT_NEAR(Num(nut, hspd), 0.1, 1e-9);
    StateStep(nut);
    EXPECT_NEAR(Num(nut, hspd), 0, 1e-9);
    EXPECT_TRUE(InState(nut, fall_and_follow_state));
}

TEST_F(CoconutTest, WithNoPlayerItBouncesStraight)
{
    ASSERT_EQ(Count(game::obj_tumbo), 0);
    const double floor_top = StageY() + 100;
    Floor(floor_top);
    CInstance* nut = Coconut(StageX(), StageY());
    Set(nut, y, Num(nut, y) + (floor_top - 3) - (Num(nut, bbox_bottom) + 1));
    ASSERT_EQ(RunOn(nut, [] {
                  state = fall_and_follow_state;
                  vspd = 5;
              }),
              "");
    StateStep(nut);
    EXPECT_EQ(Num(nut, move_dir), 0);
    EXPECT_EQ(Num(nut, hspd), 0);
    EXPECT_NEAR(Num(nut, vspd), -7.2, 1e-9);
    ASSERT_EQ(RunOn(nut, [] { state = float_and_follow_state; }), "");
    StateStep(nut);
    EXPECT_EQ(Num(nut, move_dir), 0);
}

TEST_F(CoconutTest, FallingIntoWaterItSplashesOnceHalvesItsFallAndFloatsAfterThePlayer)
{
    Pool(game::obj_water, StageX() - 160, StageY(), 20, 8);
    Player(StageX() - 150, StageY() - 100);
    CInstance* nut = Coconut(StageX(), StageY() - 40);
    ASSERT_EQ(RunOn(nut, [] { state = fall_and_follow_state; }), "");
    // The water splash throws water drops.
    const Value drops_obj = game::obj_water_node;
    const double drops0 = Count(drops_obj);
    double before = 0;
    int steps = 0;
    while (!InState(nut, float_and_follow_state)) {
        ASSERT_LT(++steps, 60);
        before = Num(nut, vspd);
        StateStep(nut);
    }
    // The step that splashed took its fall and halved it.
    EXPECT_NEAR(Num(nut, vspd), std::min(before + 0.4, 5.0) / 2, 1e-9);
    EXPECT_GT(Count(drops_obj), drops0);
    const double drops1 = Count(drops_obj);
    StateStep(nut, 40);
    EXPECT_EQ(Count(drops_obj), drops1) << "one splash only";
    EXPECT_NEAR(Num(nut, hspd), -0.5, 1e-9) << "after the player at 0.5";
    EXPECT_EQ(Num(nut, move_dir), -1);
}

TEST_F(CoconutTest, FloatingWithNoWaterAboveItSinks)
{
    CInstance* nut = Coconut(StageX(), StageY());
    ASSERT_EQ(RunOn(nut, [] {
                  state = float_and_follow_state;
                  vspd = 0;
              }),
              "");
    StateStep(nut);
    EXPECT_NEAR(Num(nut, vspd), -0.1 + 0.3, 1e-9);
}

TEST_F(CoconutTest, ABlowerTakesItIntoItsCurrentFromAnyStateAndLeavingItFloats)
{
    CInstance* blower = Place(game::obj_water_blower, StageX(), StageY(),
                              {{&image_xscale, 6}, {&image_yscale, 6}, {&image_angle, 90}});
    CInstance* nut = Coconut(StageX(), StageY());
    ASSERT_TRUE(InState(nut, awaiting_state));
    Call(nut, main_func);
    EXPECT_TRUE(InState(nut, drift_in_jets_state)) << "hanging in a current, it drifts without falling";
    const double y0 = Num(nut, y);
    StateStep(nut);
    EXPECT_NEAR(Num(nut, vspd), Num(blower, bubble_vspd), 1e-12);
    EXPECT_NEAR(Num(nut, hspd), 0, 1e-12);
    EXPECT_NEAR(Num(nut, y), y0 - 2, 1e-3);
    Set(blower, x, StageX() + 1000);
    StateStep(nut);
    EXPECT_TRUE(InState(nut, float_and_follow_state));
    // In the game the state runs first and the blower check after it, in the
    // same main phase: the current is seen in the first frame and carries the
    // coconut from the second.
    Set(blower, x, StageX());
    CInstance* hung = Coconut(StageX() + 10, StageY() + 10);
    const double hung_y = Num(hung, y);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(InState(hung, drift_in_jets_state));
    EXPECT_NEAR(Num(hung, y), hung_y, 1e-3);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Num(hung, y), hung_y - 2, 1e-3);
}

} // namespace

} // namespace pools_test
