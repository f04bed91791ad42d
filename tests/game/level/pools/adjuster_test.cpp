// The liquid level adjuster: a request raises its target one step at a time
// over its time and lowers it back the same way, carrying the fish in it;
// its own "pressed" holds while it is up and within on_time; a move of no
// time moves nothing even once its time is lengthened; without a target it
// moves every pool; and its reset puts the liquid back at its room level.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/level/pools/PoolsGame.h"

namespace pools_test {

namespace {

using namespace kit;
using namespace game::level::pools;

Var shake_time_v{"ss_t"};

// Positions are kept in single precision.
constexpr double kPixel = 1e-3;

class AdjusterTest : public PoolsGame {
protected:
    void SetUp() override
    {
        PoolsGame::SetUp();
        ASSERT_EQ(RunOn(Manager(), [&] { tile_ = Value(game::TileToDist(1)).Real(); }), "");
    }
    // An adjuster aimed at target (noone: every pool), reset as at room start.
    CInstance* Adjuster(const Value& aim, const Vars& more = {})
    {
        Vars vars = {{&target, aim}};
        vars.insert(vars.end(), more.begin(), more.end());
        CInstance* a = Place(game::obj_liquid_adjust, StageX(), StageY() - 100, vars);
        if (a != nullptr) Reset(a);
        return a;
    }
    // The per-step function, run n times as the always phase runs it.
    void Steps(CInstance* adjuster, int n)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(RunOn(adjuster, [] { game::anon_40_830_40_qvl_Object_obj_liquid_adjust_Create_0(); }), "");
        }
    }
    // With no trigger the request reads false: an inverted test is a held
    // request, a plain one a released one.
    void Request(CInstance* adjuster, bool held) { Set(adjuster, invert_test, held); }
    static Value Id(CInstance* instance) { return instance_ref(instance->m_ID); }

    double tile_ = 0;
};

TEST_F(AdjusterTest, AHeldRequestRaisesTheTargetOverItsTimeAndThenTurnsTheOwnSignalOn)
{
    CInstance* pool = Pool(game::obj_water, StageX(), StageY(), 8, 4);
    const double y0 = Num(pool, y);
    CInstance* a = Adjuster(Id(pool), {{&tile_amount, 2}});
    // A second adjuster on the same pool, listening to the first.
    CInstance* listener = Adjuster(Id(pool), {{&trigger, Id(a)}, {&tile_amount, 1}});
    EXPECT_FALSE(Flag(a, visible));
    EXPECT_DOUBLE_EQ(Num(a, tick_amount), 2 * tile_ / 60);
    Request(a, true);
    for (int step = 1; step <= 60; ++step) {
        Steps(a, 1);
        ASSERT_NEAR(Num(pool, y), y0 - step * 2 * tile_ / 60, kPixel) << "step " << step;
    }
    EXPECT_EQ(Num(a, current), 60);
    EXPECT_EQ(Num(a, on_ticks), 0);
    EXPECT_GT(Num(Manager(), shake_time_v), 0) << "a moving step shakes the screen";
    EvaluateSignals();
    EXPECT_FALSE(BusStatus(a)) << "not on at the last rising step";
    Steps(a, 1);
    EXPECT_NEAR(Num(pool, y), y0 - 2 * tile_, kPixel) << "up, it stays";
    EXPECT_EQ(Num(a, on_ticks), 1);
    EvaluateSignals();
    EXPECT_TRUE(BusStatus(a));
    EXPECT_FALSE(BusStatus(a, "!pressed"));
    // The listener reads the first one's signal as last evaluated.
    Steps(listener, 1);
    EXPECT_TRUE(Flag(listener, activated));
    EXPECT_NEAR(Num(pool, y), y0 - 2 * tile_ - tile_ / 60, kPixel) << "two adjusters add their moves";
}

TEST_F(AdjusterTest, APressThatEndsAfter20Of60StepsComesBackIn20AndNeverSignals)
{
    CInstance* pool = Pool(game::obj_slime_pool, StageX(), StageY(), 8, 4);
    const double y0 = Num(pool, y);
    CInstance* a = Adjuster(Id(pool), {{&tile_amount, 3}});
    Request(a, true);
    Steps(a, 20);
    EXPECT_NEAR(Num(pool, y), y0 - 20 * 3 * tile_ / 60, kPixel);
    Request(a, false);
    for (int step = 1; step <= 20; ++step) {
        Steps(a, 1);
        EvaluateSignals();
        ASSERT_FALSE(BusStatus(a)) << "step " << step;
    }
    EXPECT_NEAR(Num(pool, y), y0, kPixel);
    EXPECT_EQ(Num(a, current), 0);
    Steps(a, 5);
    EXPECT_NEAR(Num(pool, y), y0, kPixel) << "down, nothing moves";
    EXPECT_EQ(Num(a, on_ticks), 0);
}

TEST_F(AdjusterTest, WithAnOnTimeOfTwoSecondsTheOwnSignalIsOnForOnTicks1To119)
{
    CInstance* pool = Pool(game::obj_water, StageX(), StageY(), 8, 4);
    CInstance* a = Adjuster(Id(pool), {{&tile_amount, 1}, {&on_time, 2}});
    Request(a, true);
    Steps(a, 60);
    for (int up = 1; up <= 125; ++up) {
        Steps(a, 1);
        EvaluateSignals();
        ASSERT_EQ(Num(a, on_ticks), up);
        ASSERT_EQ(BusStatus(a), up <= 119) << "on_ticks " << up;
    }
    // The first lowering step clears the count.
    Request(a, false);
    Steps(a, 1);
    EXPECT_EQ(Num(a, on_ticks), 0);
    EXPECT_EQ(Num(a, current), 59);
}

TEST_F(AdjusterTest, TheFishInTheLiquidRiseWithItAndAFishOutsideStays)
{
    CInstance* pool = Pool(game::obj_water, StageX(), StageY(), 8, 4);
    CInstance* inside = Place(game::obj_phwish, Num(pool, x), Num(pool, y));
    CInstance* outside = Place(game::obj_phwish, Num(pool, x), Num(pool, bbox_top) - 40);
    const double in0 = Num(inside, y), out0 = Num(outside, y);
    CInstance* a = Adjuster(Id(pool), {{&tile_amount, 1}});
    Request(a, true);
    Steps(a, 10);
    EXPECT_NEAR(Num(inside, y), in0 - 10 * tile_ / 60, kPixel);
    EXPECT_DOUBLE_EQ(Num(outside, y), out0);
}

TEST_F(AdjusterTest, AMoveOfNoTimeNeverMovesTheLiquidEvenOnceItsTimeIsLengthened)
{
    CInstance* pool = Pool(game::obj_water, StageX(), StageY(), 8, 4);
    const double y0 = Num(pool, y);
    CInstance* a = Adjuster(Id(pool), {{&tile_amount, 2}, {&time_duration, 0}});
    EXPECT_EQ(Num(a, tick_amount), 0);
    Request(a, true);
    Steps(a, 3);
    EXPECT_EQ(Num(a, on_ticks), 3) << "up at once: it counts while activated";
    Request(a, false);
    Steps(a, 2);
    EXPECT_EQ(Num(a, on_ticks), 3) << "with nothing to lower, a release never clears it";
    // Lengthened afterwards as the punching minigame does: it runs its steps
    // at the rate it has, 0, and every y stays a number.
    Set(a, time_duration, 15);
    Request(a, true);
    Steps(a, 15);
    EXPECT_EQ(Num(a, current), 15);
    EXPECT_TRUE(std::isfinite(Num(pool, y)));
    EXPECT_DOUBLE_EQ(Num(pool, y), y0);
}

TEST_F(AdjusterTest, WithoutATargetEveryPoolMovesAndTheResetPutsThemBack)
{
    CInstance* water = Pool(game::obj_water, StageX(), StageY(), 4, 4);
    CInstance* slime = Pool(game::obj_slime_pool, StageX() + 100, StageY(), 4, 4);
    const double w0 = Num(water, y), s0 = Num(slime, y);
    CInstance* a = Adjuster(noone, {{&tile_amount, -1}});
    Request(a, true);
    Steps(a, 30);
    EXPECT_NEAR(Num(water, y), w0 + 30 * tile_ / 60, kPixel) << "a negative amount lowers";
    EXPECT_NEAR(Num(slime, y), s0 + 30 * tile_ / 60, kPixel);
    Reset(a);
    EXPECT_DOUBLE_EQ(Num(water, y), w0);
    EXPECT_DOUBLE_EQ(Num(slime, y), s0);
    EXPECT_EQ(Num(a, current), 0);
    // A plain adjuster with no trigger never moves anything.
    Request(a, false);
    Steps(a, 10);
    EXPECT_DOUBLE_EQ(Num(water, y), w0);
}

TEST_F(AdjusterTest, TheGameRunsItEveryStepThroughTheHitStop)
{
    CInstance* pool = Pool(game::obj_water, StageX(), StageY(), 8, 4);
    const double y0 = Num(pool, y);
    CInstance* a = Adjuster(Id(pool), {{&tile_amount, 1}});
    Request(a, true);
    Set(Manager(), pause_frames, 10);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Num(a, current), 3);
    EXPECT_NEAR(Num(pool, y), y0 - 3 * tile_ / 60, kPixel);
}

} // namespace

} // namespace pools_test
