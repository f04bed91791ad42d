// The water blower: its facing snapped to an axis, its mouth across the
// facing, the velocities it publishes, a bubble every sixth frame from the
// seventh on 8 pixels ahead of its mouth, and its stream, which drives the
// bubbles whose origin lies in its box and keeps its own bubbles young.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/level/pools/PoolsGame.h"

namespace pools_test {

namespace {

using namespace kit;
using namespace game::level::pools;

Builtin instance_find{"instance_find"};

class BlowerTest : public PoolsGame {
protected:
    CInstance* Blower(double px, double py, const Vars& before = {})
    {
        Vars vars = {{&image_xscale, 4}, {&image_yscale, 4}};
        // Place writes the variables in order, so a caller's scale, added last, replaces the 4
        // given above.
        vars.insert(vars.end(), before.begin(), before.end());
        return Place(game::obj_water_blower, px, py, vars);
    }
    // Runs one pass of the stream outside the game's frames, so no bubble update comes between
    // setting and checking.
    void Stream(CInstance* blower) { Call(blower, main_func); }
};

TEST_F(BlowerTest, TheFacingSnapsToAnAxisAndTheVelocitiesLieAlongIt)
{
    // A tie goes to the lower axis: 45 gives 0 and 315 gives 270. The negative cases fit one turn
    // added before rounding: -90 becomes 270, but -470 becomes only -110 and so gives -90. For 316
    // the result stays 360, while 720 comes to 0.
    const struct {
        double placed, facing;
    } cases[] = {{44, 0}, {45, 0}, {46, 90}, {89.9, 90}, {180, 180}, {315, 270}, {316, 360},
                 {-90, 270}, {-400, 0}, {-470, -90}, {720, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        CInstance* b = Blower(StageX(), StageY(), {{&image_angle, c.placed}});
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(Num(b, image_angle), c.facing);
        Clear();
    }
    // Facing 90 with the defaults: up the screen.
    CInstance* up = Blower(StageX(), StageY(), {{&image_angle, 90}});
    EXPECT_NEAR(Num(up, bubble_vspd), -2, 1e-6);
    EXPECT_NEAR(Num(up, yspd), -0.2, 1e-6);
    EXPECT_NEAR(Num(up, yspd_max), -3, 1e-6);
    for (const Var* across : {&bubble_hspd, &xspd, &xspd_max}) EXPECT_NEAR(Num(up, *across), 0, 1e-6);
    EXPECT_TRUE(Flag(up, ignore_cull_test));
    // The room's bubble speed sets the cap too; its bubble rate is ignored.
    CInstance* fast = Blower(StageX(), StageY(), {{&bubble_speed, 4}, {&fx_count, 3}});
    EXPECT_EQ(Num(fast, fx_count), 10);
    EXPECT_EQ(Num(fast, tumbo_speed_max), 5);
    // The cap fits the bubble speed plus 1: 4 gives 5 here, and the default 2 gives the 3 seen
    // above.
    EXPECT_NEAR(Num(fast, xspd_max), 5, 1e-6);
    EXPECT_NEAR(Num(fast, bubble_hspd), 4, 1e-6);
}

TEST_F(BlowerTest, FacingRightTheMouthIsVerticalThroughTheOrigin)
{
    CInstance* b = Blower(StageX(), StageY());
    const double half = Num(b, sprite_height) / 2;
    EXPECT_EQ(half, 32);
    EXPECT_NEAR(Num(b, x_begin), StageX(), 1e-3);
    EXPECT_NEAR(Num(b, x_end), StageX(), 1e-3);
    // These are the mouth's two ends, not sorted by height: y grows down the screen, so facing
    // right, top lies 32 pixels below the origin.
    EXPECT_NEAR(Num(b, top), StageY() + half, 1e-3);
    EXPECT_NEAR(Num(b, bottom), StageY() - half, 1e-3);
}

TEST_F(BlowerTest, BubblesComeInFrames7And13And19AheadOfTheMouthAndAreKeptAlive)
{
    // Water of 320 by 240 pixels centred on the stage, as a bubble outside the liquid bursts in
    // its first update.
    Pool(game::obj_water, StageX() - 160, StageY() - 120, 20, 15);
    CInstance* b = Blower(StageX(), StageY());
    ASSERT_NE(b, nullptr);
    std::vector<int> made;
    double last = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        const double n = Count(game::obj_bubble);
        // Only a rise in the count is noted, so a burst in the same frame would hide a new bubble.
        // Twenty frames stay under the 41 updates a free bubble lives.
        if (n > last) made.push_back(frame);
        if (frame == 7) {
            ASSERT_EQ(n, 1);
            ASSERT_EQ(RunOn(Manager(), [&] {
                          const Value bubble = instance_find(game::obj_bubble, 0);
                          EXPECT_TRUE(Value(bubble[extended_life]).Truth());
                          EXPECT_NEAR(Value(bubble[x]).Real(), StageX() + 8, 1e-3);
                          // The bubble may start at different points along the 64 pixel mouth, so
                          // y is held only to a range.
                          EXPECT_GE(Value(bubble[y]).Real(), StageY() - 32);
                          EXPECT_LE(Value(bubble[y]).Real(), StageY() + 32);
                      }),
                      "");
        }
        last = n;
    }
    EXPECT_EQ(made, (std::vector<int>{7, 13, 19}));
}

TEST_F(BlowerTest, TheStreamDrivesTheBubblesWhoseOriginIsInItsBoxAndRewindsOnlyItsOwn)
{
    Pool(game::obj_water, StageX() - 160, StageY() - 120, 20, 15);
    CInstance* b = Blower(StageX(), StageY(), {{&image_angle, 90}});
    const double right = Num(b, bbox_right);
    CInstance* own = Place(game::obj_bubble, StageX(), StageY(), {{&extended_life, true}});
    CInstance* stray = Place(game::obj_bubble, StageX() + 10, StageY(), {{&extended_life, false}});
    CInstance* edge = Place(game::obj_bubble, right + 3, StageY(), {{&extended_life, true}});
    ASSERT_NE(edge, nullptr);
    // The three start alike and away from what the stream sets, so a change shows its work. 0.25
    // is exact in binary, which lets the untouched speeds be compared with EXPECT_EQ.
    for (CInstance* bubble : {own, stray, edge}) {
        Set(bubble, iindex, 7);
        Set(bubble, hspd, 0.25);
        Set(bubble, vspd, 0.25);
    }
    Stream(b);
    EXPECT_EQ(Num(own, iindex), 2);
    EXPECT_EQ(Num(stray, iindex), 7) << "a bubble made elsewhere ages on";
    EXPECT_EQ(Num(edge, iindex), 7) << "touching the mask with its origin outside the box";
    for (CInstance* bubble : {own, stray}) {
        // The stream replaces the speed; adding to it would leave 0.25 - 2 = -1.75.
        EXPECT_NEAR(Num(bubble, hspd), 0, 1e-6);
        EXPECT_NEAR(Num(bubble, vspd), -2, 1e-6);
    }
    EXPECT_EQ(Num(edge, hspd), 0.25);
    EXPECT_EQ(Num(edge, vspd), 0.25);
}

TEST_F(BlowerTest, ThePlayerAndTheTestCrateAreTheKindsThatCurrentsMove)
{
    std::vector<int32_t> kinds;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value list = game::get_moved_by_blowers();
                  for (int32_t i = 0; i < list.ArrayLength(); ++i) kinds.push_back(list[i].get().Int());
              }),
              "");
    // Only the list read from the game is sorted. The expected one relies on the crate's index
    // being below the player's, and comparing whole lists also fails on a duplicate or a further
    // kind.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int32_t>{game::obj_test_crate.index, game::obj_tumbo.index}));
}

} // namespace

} // namespace pools_test
