// The bubble: a free one rises 0.7 a step and bursts by age in its 41st
// update, which still moves it; one near the liquid's top bursts at once;
// a wall hit stops and squashes it until the squash reaches 0.5; a move that
// hits on both axes bursts it; one made far from the camera is dropped in
// its Create; and a burst bubble is destroyed only once.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/level/pools/PoolsGame.h"

namespace pools_test {

namespace {

using namespace kit;
using namespace game::level::pools;

class BubbleTest : public PoolsGame {
protected:
    void SetUp() override
    {
        PoolsGame::SetUp();
        // Deep water around the stage.
        Pool(game::obj_water, StageX() - 160, StageY() - 120, 20, 15);
    }
    CInstance* Bubble(double px, double py) { return Place(game::obj_bubble, px, py); }
    // One step of the bubble: its update, then the framework's Step (the
    // squash queue). Whether it is still live after the update.
    bool Step(CInstance* b, int32_t id, double* y_after = nullptr)
    {
        bool live = true;
        EXPECT_EQ(RunOn(b, [&] {
                      Update();
                      if (y_after != nullptr) *y_after = Value(y).Real();
                      live = instance_exists(integer(id)).Truth();
                  }),
                  "");
        if (live) {
            EXPECT_EQ(RunOn(b, [] { game::Object_ROOT_UPDATEABLE_Step_0(); }), "");
        }
        return live;
    }
};

TEST_F(BubbleTest, AFreeBubbleBurstsByAgeInItsFortyFirstUpdateAfterItsFortyFirstRise)
{
    CInstance* b = Bubble(StageX(), StageY() + 60);
    ASSERT_NE(b, nullptr);
    const int32_t id = b->m_ID;
    const double y0 = Num(b, y);
    double y_after = 0;
    for (int update = 1; update <= 40; ++update) {
        ASSERT_TRUE(Step(b, id, &y_after)) << "update " << update;
        ASSERT_NEAR(y_after, y0 - 0.7 * update, 1e-3);
    }
    EXPECT_FALSE(Step(b, id, &y_after)) << "frame 8 reached";
    EXPECT_NEAR(y0 - y_after, 28.7, 1e-3) << "the bursting update still moves it";
    // The game updates a bubble once a frame, from the frame after its creation.
    CInstance* run = Bubble(StageX(), StageY() + 60);
    const int32_t run_id = run->m_ID;
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(Exists(run_id));
    EXPECT_NEAR(Num(run, y), y0 - 28, 1e-3);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Exists(run_id));
}

TEST_F(BubbleTest, ABubbleNearTheLiquidsTopOrOutsideItBurstsInItsFirstUpdate)
{
    double surface = 0;
    ASSERT_EQ(RunOn(Manager(), [&] { surface = Value(Value(game::obj_water)[bbox_top]).Real(); }), "");
    const struct {
        const char* name;
        double below_top; // of the bubble's mask bottom under the liquid's top
        bool bursts;
    } cases[] = {{"4 pixels under the top", 4, true}, {"12 pixels under the top", 12, false},
                 {"above the liquid", -20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = Bubble(StageX(), StageY());
        const double feet = Num(b, bbox_bottom) - Num(b, y);
        Set(b, y, surface + c.below_top - feet);
        EXPECT_EQ(Step(b, b->m_ID), !c.bursts);
    }
}

TEST_F(BubbleTest, AWallHitStopsTheBubbleAndItBurstsWhenItsSquashReachesAHalf)
{
    CInstance* b = Bubble(StageX(), StageY());
    const int32_t id = b->m_ID;
    Solid(Num(b, bbox_right) + 6, StageY() - 40, 2, 6);
    // Carried to the wall at 2 a step, as a stream carries it.
    int update = 0;
    do {
        ASSERT_LT(++update, 10);
        Set(b, hspd, 2);
        Set(b, vspd, 0);
        ASSERT_TRUE(Step(b, id));
    } while (Num(b, hspd) != 0);
    const int hit = update;
    // The squash rate is the rebound speed over 50: 3 after a free pixel
    // step, 2 without one.
    const double impact = 1 - Num(b, xgum);
    EXPECT_TRUE(std::abs(impact - 0.06) < 1e-9 || std::abs(impact - 0.04) < 1e-9) << impact;
    EXPECT_NEAR(Num(b, ygum), 1 + impact, 1e-9);
    double gum = 1;
    while (Step(b, id)) {
        ++update;
        ASSERT_LT(update, 40);
        const double now = Num(b, xgum);
        ASSERT_LT(now, gum);
        gum = now;
    }
    EXPECT_EQ(update + 1 - hit, static_cast<int>(std::ceil(0.5 / impact)))
        << "it bursts in the first update that finds the squash at 0.5";
    EXPECT_NEAR(gum, 0.5, 1e-9);
}

TEST_F(BubbleTest, AMoveThatHitsOnBothAxesBurstsTheBubbleAtOnce)
{
    CInstance* b = Bubble(StageX(), StageY());
    const int32_t id = b->m_ID;
    // A wall and a ceiling as far away, so one move reaches both.
    Solid(Num(b, bbox_right) + 5, StageY() - 80, 2, 8);
    Solid(StageX() - 80, Num(b, bbox_top) - 5 - 32, 8, 2);
    int update = 0;
    bool live = true;
    while (live) {
        ASSERT_LT(++update, 10);
        Set(b, hspd, 2);
        Set(b, vspd, -2);
        live = Step(b, id);
        if (live) {
            ASSERT_NE(Num(b, hspd), 0) << "no hit on one axis alone";
        }
    }
    SUCCEED() << "burst in update " << update;
}

TEST_F(BubbleTest, ABubbleMadeBeyondOneViewFromTheCameraIsDroppedInItsCreate)
{
    double cw = 0, cx = 0;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  cw = Value(cam_w).Real();
                  cx = Value(cam_x).Real();
              }),
              "");
    CInstance* near = Bubble(cx + cw * 1.5, StageY());
    EXPECT_TRUE(Exists(near->m_ID)) << "within one view of the camera";
    int32_t far = -1;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  far = Value(instance_create_depth(cx + cw * 2 + 40, StageY(), 0, game::obj_bubble)).Int();
              }),
              "");
    EXPECT_FALSE(Exists(far));
}

} // namespace

} // namespace pools_test
