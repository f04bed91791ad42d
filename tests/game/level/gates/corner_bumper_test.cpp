// The corner bumper on the sample game: who is thrown and who is not (face
// side, touch, state), the throw along the turned normal, the 40-pixel
// push-out cap, the 8-tick cool-down, the bump's subimages and flash as the
// Draw event draws them, a bumper without art or without any sprite, and
// the paused game.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/level/gates/GatesGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace gates_test {
namespace {

using namespace kit;
using namespace game::level::gates;
using game_test::ShaderRecorder;


constexpr double kHalf = 0.70710678118654752;

class CornerBumperTest : public GatesGame {
protected:
    CInstance* MakeBumper(double angle = 0, const Vars& more = {})
    {
        Vars vars = {{&image_angle, angle}};
        vars.insert(vars.end(), more.begin(), more.end());
        return Place(game::obj_corner_bumper, kX, kY, vars);
    }
    // The player with its centre at (dx, dy) from the bumper's origin, at
    // rest in its normal state.
    void PutPlayer(CInstance* p, double dx, double dy, double h = 0, double v = 0)
    {
        EXPECT_EQ(RunOn(p, [&] {
                      x = kX + dx;
                      y = kY + dy;
                      hspd = h;
                      vspd = v;
                      state = Value(game::actor_state_normal);
                  }),
                  "");
    }
};

TEST_F(CornerBumperTest, ThrowsOnlyABumpablePlayerAtItsFace)
{
    CInstance* b = MakeBumper();
    CInstance* p = MakePlayer(kX, kY);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(Num(b, nx), kHalf, 1e-6);
    EXPECT_NEAR(Num(b, ny), -kHalf, 1e-6);
    const struct {
        const char* name;
        double dx, dy, h, v;
        bool bumpable, thrown;
    } cases[] = {
        {"resting on the face", 8, -8, 0, 0, true, true},
        {"running into the face", 10, -10, -4, 4, true, true},
        {"moving along the face, clear of it", 20, -20, 3, 3, true, false},
        {"touching the back of the bumper", -12, 0, 0, 0, true, false},
        {"in a state that cannot be bumped", 8, -8, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunOn(b, [] {
                      cool = 0;
                      flash = 0;
                  }),
                  "");
        PutPlayer(p, c.dx, c.dy, c.h, c.v);
        if (!c.bumpable) {
            EXPECT_EQ(RunOn(p, [] { state = Value(game::actor_state_dig); }), "");
        }
        Tick(b);
        EXPECT_EQ(StateName(p) == "bumped", c.thrown);
        EXPECT_EQ(Num(b, cool), c.thrown ? 8 : 0);
        if (c.thrown) {
            EXPECT_NEAR(Num(p, hspd), 6 * kHalf, 1e-4);
            EXPECT_NEAR(Num(p, vspd), -6 * kHalf, 1e-4);
            // Pushed out along the normal before the launch.
            EXPECT_GE(Num(p, x), kX + c.dx);
            EXPECT_LE(Num(p, y), kY + c.dy);
        } else {
            EXPECT_EQ(Num(p, hspd), c.h);
            EXPECT_EQ(Num(p, x), kX + c.dx);
        }
    }
}

TEST_F(CornerBumperTest, TurnedAndRetunedLaunches)
{
    // Turned a quarter: the face looks up and to the left.
    CInstance* b = MakeBumper(90, {{&launch_spd, 10}, {&lock, 20}});
    CInstance* p = MakePlayer(kX, kY);
    ASSERT_NE(b, nullptr);
    PutPlayer(p, -8, -8);
    Tick(b);
    EXPECT_EQ(StateName(p), "bumped");
    EXPECT_NEAR(Num(p, hspd), -10 * kHalf, 1e-4);
    EXPECT_NEAR(Num(p, vspd), -10 * kHalf, 1e-4);
    EXPECT_EQ(Num(p, bump_timr_v), 20);
    // The swell, the shake.
    EXPECT_EQ(RunOn(b, [] { EXPECT_EQ(Value(gummies).ArrayLength(), 1); }), "");
    EXPECT_GE(Shake().first, 2);
    EXPECT_GE(Shake().second, 2);
}

TEST_F(CornerBumperTest, PushOutStopsAfterFortyPixels)
{
    CInstance* b = MakeBumper();
    CInstance* p = MakePlayer(kX, kY);
    ASSERT_NE(b, nullptr);
    // A player far larger than the bumper stays overlapping it throughout.
    EXPECT_EQ(RunOn(p, [] {
                  image_xscale_v = 8;
                  image_yscale_v = 8;
              }),
              "");
    PutPlayer(p, 1, -1);
    Tick(b);
    EXPECT_EQ(StateName(p), "bumped");
    EXPECT_NEAR(Num(p, x), kX + 1 + 40 * kHalf, 0.01);
    EXPECT_NEAR(Num(p, y), kY - 1 - 40 * kHalf, 0.01);
}

TEST_F(CornerBumperTest, CoolsDownForEightTicks)
{
    CInstance* b = MakeBumper();
    CInstance* p = MakePlayer(kX, kY);
    ASSERT_NE(b, nullptr);
    PutPlayer(p, 8, -8);
    Tick(b);
    ASSERT_EQ(StateName(p), "bumped");
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        PutPlayer(p, 8, -8);
        Tick(b);
        EXPECT_EQ(StateName(p) == "bumped", k == 8);
    }
}

TEST_F(CornerBumperTest, DrawsTheBumpFramesAndFlash)
{
    CInstance* b = MakeBumper();
    CInstance* p = MakePlayer(kX, kY);
    ASSERT_NE(b, nullptr);
    PutPlayer(p, 8, -8);
    Tick(b);
    ASSERT_EQ(StateName(p), "bumped");
    // Move the player away so that it is not bumped again.
    PutPlayer(p, 100, -100);
    const double expected[] = {1, 1, 2, 2, 3, 3, 3, 3, 0};
    ShaderRecorder rec({"draw_sprite_ext", "gpu_set_fog"});
    for (int frame = 0; frame < 9; ++frame) {
        SCOPED_TRACE(frame);
        rec.Calls().clear();
        RunEvent(b, game::Object_obj_corner_bumper_Draw_0);
        const double f = 8 - frame;
        const auto& calls = rec.Calls();
        ASSERT_EQ(calls.size(), f > 0 ? 5u : 2u);
        // Shadow and body (then the white overlay) all show one subimage.
        EXPECT_EQ(calls[0].values[1], expected[frame]);
        EXPECT_EQ(calls[0].values[7], 1381653);
        EXPECT_EQ(calls[0].values[8], 0.5);
        EXPECT_EQ(calls[1].values[1], expected[frame]);
        EXPECT_EQ(calls[1].values[7], 16777215);
        if (f > 0) {
            EXPECT_EQ(calls[2].builtin, "gpu_set_fog");
            EXPECT_EQ(calls[2].values[0], 1);
            EXPECT_EQ(calls[3].values[1], expected[frame]);
            EXPECT_DOUBLE_EQ(calls[3].values[8], f / 8);
            EXPECT_EQ(calls[4].values[0], 0);
        }
        Tick(b);
    }
}

TEST_F(CornerBumperTest, WithoutArtOrAnySpriteItStillDraws)
{
    CInstance* b = MakeBumper(0, {{&art, noone}});
    ASSERT_NE(b, nullptr);
    ShaderRecorder rec({"draw_sprite_ext"});
    RunEvent(b, game::Object_obj_corner_bumper_Draw_0);
    ASSERT_EQ(rec.Calls().size(), 2u);
    EXPECT_EQ(rec.Calls()[1].values[7], 16777088);
    // No sprite at all: the mask is drawn, at its own size, without an error.
    EXPECT_EQ(RunOn(b, [] { sprite_index = -1; }), "");
    rec.Calls().clear();
    RunEvent(b, game::Object_obj_corner_bumper_Draw_0);
    ASSERT_EQ(rec.Calls().size(), 2u);
    EXPECT_EQ(rec.Calls()[1].values[4], 1);
    EXPECT_EQ(rec.Calls()[1].values[7], 16777088);
}

TEST_F(CornerBumperTest, NothingMovesWhilePaused)
{
    CInstance* b = MakeBumper();
    CInstance* p = MakePlayer(kX, kY);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(RunOn(b, [] {
                  cool = 3;
                  flash = 3;
              }),
              "");
    PutPlayer(p, 8, -8);
    EXPECT_EQ(RunOn(Manager(), [] { is_system_paused = true; }), "");
    Tick(b, 5);
    EXPECT_EQ(Num(b, cool), 3);
    EXPECT_EQ(Num(b, flash), 3);
    EXPECT_EQ(StateName(p), "normal");
}

TEST_F(CornerBumperTest, BeginStepQueuesTheTickOnce)
{
    CInstance* b = MakeBumper();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(RunOn(b, [] { flash = 5; }), "");
    ASSERT_TRUE(Step(3));
    EXPECT_EQ(Num(b, flash), 2);
}

} // namespace
} // namespace gates_test
