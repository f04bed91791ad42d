// Screen shake, screen pause and hit-stop on the sample game's manager: the
// calls only raise the counters, the per-step update turns a shake into
// bounded offsets and recentres the view the step after it runs out, the
// player's factor scales only the offsets, and a hit-stop is shortened by
// the turn rule of a combo fought on both sides.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/fx/FxGame.h"

namespace fx_test {

namespace screenshake_test {

namespace {

using namespace kit;

Var ss_t{"ss_t"}, ss_mag{"ss_mag"}, ss_x{"ss_x"}, ss_y{"ss_y"}, pause_frames{"pause_frames"}, combo{"combo"},
    xscale{"xscale"}, last_hit_face{"last_hit_face"}, hitstop_turn{"hitstop_turn"}, save{"save"},
    screenshake_factor{"screenshake_factor"};
GlobalVar tune{"tune"};
Builtin instance_create_depth{"instance_create_depth"}, static_get{"static_get"};

// The tests share one booted game (the boot is most of a test's time): what
// a test made goes at its end, and the manager's shake, pause and combo, the
// saved shake factor and the hit-stop tuning are put back.
class ScreenShakeTest : public FxGame {
protected:
    bool Shared()
    {
        if (!StartShared([&] { return BootSample(); }, {&ss_t, &ss_mag, &ss_x, &ss_y, &pause_frames, &combo})) {
            return false;
        }
        OnManager([&] {
            factor_ = Value(static_get(game::SaveFile)[save][screenshake_factor]);
            turn_ = Value(tune[hitstop_turn]);
        });
        restore_ = true;
        return true;
    }
    void TearDown() override
    {
        if (restore_ && Running() && Manager() != nullptr) {
            OnManager([&] {
                static_get(game::SaveFile)[save][screenshake_factor] = factor_;
                tune[hitstop_turn] = turn_;
            });
        }
        factor_ = Value();
        turn_ = Value();
        FxGame::TearDown();
    }
    struct Offsets {
        double x, y, mag, t;
    };
    Offsets Read()
    {
        Offsets o{};
        OnManager([&] {
            o = {Value(ss_x).Real(), Value(ss_y).Real(), Value(ss_mag).Real(), Value(ss_t).Real()};
        });
        return o;
    }
    void SetFactor(double f)
    {
        OnManager([&] { static_get(game::SaveFile)[save][screenshake_factor] = f; });
    }
    // Runs the shake out: the offsets of every step whose update still saw
    // a shake, then the step after. Fails on an offset beyond bound.
    std::vector<Offsets> RunShake(double bound, int most = 40)
    {
        std::vector<Offsets> steps;
        for (int i = 0; i < most; ++i) {
            RunFrames(1);
            const Offsets o = Read();
            if (o.mag == 0) break;
            EXPECT_LE(std::fabs(o.x), bound) << "step " << i;
            EXPECT_LE(std::fabs(o.y), bound) << "step " << i;
            steps.push_back(o);
        }
        return steps;
    }

private:
    // Numbers, out of the collector's way.
    Value factor_, turn_;
    bool restore_ = false;
};

TEST_F(ScreenShakeTest, CallsRaiseTimeAndMagnitudeApartAndTheViewRecentresTheStepAfter)
{
    struct Case {
        std::vector<std::pair<double, double>> calls;
        double t, mag;
        size_t steps;
    };
    const Case cases[] = {
        {{{10, 4}, {3, 8}}, 10, 8, 10}, // a short strong shake in a long weak one
        {{{3, 8}, {10, 4}}, 10, 8, 10},
        {{{6, 5}, {2, 1}}, 6, 5, 6},    // a weaker, shorter one changes nothing
        {{{2.5, 3}}, 2.5, 3, 3},        // 2.5, 1.5 and 0.5 are all above 0
    };
    ASSERT_TRUE(Shared());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        OnManager([&] {
            for (const auto& [time, magnitude] : c.calls) game::screenshake(time, magnitude);
        });
        const Offsets before = Read();
        EXPECT_EQ(before.t, c.t);
        EXPECT_EQ(before.mag, c.mag);
        const std::vector<Offsets> steps = RunShake(c.mag);
        EXPECT_EQ(steps.size(), c.steps);
        bool moved = false;
        for (const Offsets& o : steps) {
            EXPECT_EQ(o.mag, c.mag) << "no decay";
            moved = moved || o.x != 0 || o.y != 0;
        }
        EXPECT_TRUE(moved);
        const Offsets after = Read();
        EXPECT_EQ(after.x, 0);
        EXPECT_EQ(after.y, 0);
        EXPECT_EQ(after.mag, 0);
    }
}

TEST_F(ScreenShakeTest, ThePlayersFactorScalesOnlyTheOffsets)
{
    ASSERT_TRUE(Shared());
    SetFactor(0.5);
    OnManager([] { game::screenshake(20, 8); });
    const std::vector<Offsets> half = RunShake(4);
    EXPECT_EQ(half.size(), 20u);
    bool beyond_quarter = false;
    for (const Offsets& o : half) beyond_quarter = beyond_quarter || std::fabs(o.x) > 2 || std::fabs(o.y) > 2;
    EXPECT_TRUE(beyond_quarter) << "the offsets span the scaled range";

    SetFactor(0);
    OnManager([] { game::screenshake(5, 8); });
    const std::vector<Offsets> still = RunShake(0);
    EXPECT_EQ(still.size(), 5u) << "the shake runs its time with the view still";
}

TEST_F(ScreenShakeTest, AShakeOfMagnitudeZeroCountsDownWithoutMovingTheView)
{
    ASSERT_TRUE(Shared());
    OnManager([] {
        ss_t = 3;
        ss_mag = 0;
    });
    for (int i = 0; i < 3; ++i) {
        RunFrames(1);
        const Offsets o = Read();
        EXPECT_EQ(o.x, 0);
        EXPECT_EQ(o.y, 0);
        EXPECT_EQ(o.t, 2 - i);
    }
}

TEST_F(ScreenShakeTest, AScreenPauseIsOnlyEverLengthened)
{
    struct Case {
        double left, asked, after;
    };
    const Case cases[] = {
        {8, 5, 8},    // the longer pause stays
        {-30, 5, 5},  // long after the last pause: exactly the asked steps
        {2, 7, 7},
    };
    ASSERT_TRUE(Shared());
    for (const Case& c : cases) {
        double got = 0;
        OnManager([&] {
            pause_frames = c.left;
            game::screenpause(c.asked);
            got = Value(pause_frames).Real();
        });
        EXPECT_EQ(got, c.after) << c.left << " then " << c.asked;
    }
}

TEST_F(ScreenShakeTest, AHitStopIsShortenedOnlyForACombosTurn)
{
    struct Case {
        double turn, hits, last_face, face, asked, paused;
    };
    const Case cases[] = {
        {0, 7, 1, -1, 4, 4},  // the shipped tuning: the rule is off
        {2, 7, 1, -1, 4, 1},  // turned: 4 - floor(7 / 2), at least 1
        {2, 7, -1, -1, 4, 4}, // the same facing as last time
        {2, 7, 0, -1, 4, 4},  // the first hit-stop after the player's creation
        {2, 1, 1, -1, 4, 4},  // floor(1 / 2) is 0
        {2, 0, 1, -1, 4, 4},  // no combo
        {1, 20, -1, 1, 4, 1},
        {4, 9, 1, -1, 6, 4},
    };
    ASSERT_TRUE(Shared());
    Value player;
    OnManager([&] { player = instance_create_depth(0, 0, 0, game::obj_tumbo); });
    for (const Case& c : cases) {
        double paused = 0, recorded = 0;
        OnManager([&] {
            tune[hitstop_turn] = c.turn;
            combo = c.hits;
            pause_frames = -10;
            player[last_hit_face] = c.last_face;
            player[xscale] = c.face;
            game::hitstop(c.asked);
            paused = Value(pause_frames).Real();
            recorded = player[last_hit_face].get().Real();
        });
        EXPECT_EQ(paused, c.paused) << "turn " << c.turn << ", combo " << c.hits << ", faces " << c.last_face
                                    << " then " << c.face;
        EXPECT_EQ(recorded, c.face) << "the facing is recorded whether or not the rule applied";
    }
}

TEST_F(ScreenShakeTest, WithoutAPlayerAHitStopIsAScreenPause)
{
    ASSERT_TRUE(Shared());
    double paused = 0;
    OnManager([&] {
        tune[hitstop_turn] = 2;
        combo = 9;
        pause_frames = -3;
        game::hitstop(6);
        paused = Value(pause_frames).Real();
    });
    EXPECT_EQ(paused, 6);
}

} // namespace

} // namespace screenshake_test

} // namespace fx_test
