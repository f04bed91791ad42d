// The path indicators: a chain grows leg by leg, 12 pixels a frame, each
// leg starting the next once it has its full length; a leg follows a
// target that moves; and the drawing, which marks the stencil with the
// mask and tints only there, draws nothing when it finds the stencil test
// already on, and always leaves it off.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "tests/game/enemies/bosses/gator_arena/ArenaGame.h"

namespace gator_arena_test {
namespace {

using namespace kit;
using namespace game::enemies::gator_arena;

Builtin gpu_get_stencil_enable_b{"gpu_get_stencil_enable"}, gpu_set_stencil_enable_b{"gpu_set_stencil_enable"},
    surface_create_b{"surface_create"}, surface_free_b{"surface_free"}, surface_set_target_b{"surface_set_target"},
    surface_reset_target_b{"surface_reset_target"}, draw_clear_alpha_b{"draw_clear_alpha"},
    draw_clear_stencil_b{"draw_clear_stencil"}, surface_getpixel_ext_b{"surface_getpixel_ext"};

class PathIndicatorTest : public ArenaGame {
protected:
    CInstance* MakeLeg(double px, double py, double tx, double ty, double angle = 0)
    {
        CInstance* leg = Place(game::obj_gator_path_indicator, px, py,
                               {{&target_x, tx}, {&target_y, ty}, {&image_angle_v, angle}});
        EXPECT_NE(leg, nullptr);
        return leg;
    }
    void BeginStep(CInstance* leg) { EXPECT_EQ(RunEvent(leg, game::Object_obj_gator_path_indicator_Step_1), ""); }
};

TEST_F(PathIndicatorTest, DefaultsThenCreateWaitWithNoLength)
{
    CInstance* leg = Place(game::obj_gator_path_indicator, kX, kY);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(Num(leg, image_xscale_v), 0);
    EXPECT_EQ(Num(leg, approach_speed), 0.5);
    EXPECT_FALSE(Get(leg, is_enabled).Truth());
    EXPECT_FALSE(Get(leg, finished).Truth());
    EXPECT_EQ(Get(leg, next_in_chain), Value(noone));
    // Pre-Create's targets are the indicator's own position.
    EXPECT_EQ(Num(leg, target_x), kX);
    EXPECT_EQ(Num(leg, target_y), kY);
    // A waiting leg keeps its length whatever its target.
    Set(leg, target_x, kX + 100);
    BeginStep(leg);
    EXPECT_EQ(Num(leg, image_xscale_v), 0);
    EXPECT_NEAR(Num(leg, target_scale), 100.0 / 24, 1e-12);
}

// Two legs of 30 and 50 pixels, the second a diagonal: the first grows half
// a unit a frame from its Start, reaches 1.25 in its third step and starts
// the second in that same step; the second grows from the next frame.
TEST_F(PathIndicatorTest, ChainGrowsLegByLeg)
{
    CInstance* first = MakeLeg(kX, kY, kX + 30, kY);
    CInstance* second = MakeLeg(kX + 30, kY, kX + 60, kY + 40);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Set(first, next_in_chain, Get(second, id_v));
    Call(first, game::enemies::gator_arena::Start);

    const double firstLen = 30.0 / 24, secondLen = 50.0 / 24;
    double a = 0, b = 0;
    bool bOn = false;
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(frame);
        // The engine's order: the earlier instance's Begin Step first.
        BeginStep(first);
        BeginStep(second);
        const bool bWasOn = bOn;
        a = std::min(a + 0.5, firstLen);
        if (a == firstLen) bOn = true;
        // The second leg, started in this frame's step of the first, grows
        // in the same frame when it steps after it.
        if (bWasOn || bOn) b = std::min(b + 0.5, secondLen);
        // The engine keeps image scales in single precision.
        EXPECT_NEAR(Num(first, image_xscale_v), a, 1e-6);
        EXPECT_NEAR(Num(second, image_xscale_v), b, 1e-6);
        EXPECT_EQ(Get(first, finished).Truth(), a == firstLen);
        EXPECT_EQ(Get(second, is_enabled).Truth(), bOn);
        EXPECT_EQ(Get(second, finished).Truth(), b == secondLen);
    }
    EXPECT_TRUE(Get(second, finished).Truth());
}

TEST_F(PathIndicatorTest, LegOnItsOwnPointIsCompleteAtOnce)
{
    CInstance* leg = MakeLeg(kX, kY, kX, kY);
    Call(leg, game::enemies::gator_arena::Start);
    BeginStep(leg);
    EXPECT_EQ(Num(leg, target_scale), 0);
    EXPECT_TRUE(Get(leg, finished).Truth());
}

// A finished leg whose target comes nearer shrinks towards it at the same
// speed and stays finished; one whose target moves away grows again.
TEST_F(PathIndicatorTest, FinishedLegFollowsAMovingTarget)
{
    CInstance* leg = MakeLeg(kX, kY, kX + 24, kY);
    Call(leg, game::enemies::gator_arena::Start);
    BeginStep(leg);
    BeginStep(leg);
    ASSERT_TRUE(Get(leg, finished).Truth());
    Set(leg, target_x, kX);
    BeginStep(leg);
    EXPECT_DOUBLE_EQ(Num(leg, image_xscale_v), 0.5);
    EXPECT_TRUE(Get(leg, finished).Truth());
    BeginStep(leg);
    EXPECT_DOUBLE_EQ(Num(leg, image_xscale_v), 0);
    Set(leg, target_x, kX + 72);
    BeginStep(leg);
    EXPECT_DOUBLE_EQ(Num(leg, image_xscale_v), 0.5);
}

// The drawing always leaves the stencil test off; a test left on by
// another drawer means no drawing at all this frame (the draw count does
// not move), else the mask and the tint are two draws.
TEST_F(PathIndicatorTest, DrawLeavesStencilOffAndSkipsWhenFoundOn)
{
    CInstance* leg = MakeLeg(kX, kY, kX + 48, kY);
    Call(leg, game::enemies::gator_arena::Start);
    BeginStep(leg);
    for (bool foundOn : {false, true}) {
        SCOPED_TRACE(foundOn);
        std::string error;
        bool after = true;
        error = RunOn(leg, [&] {
            gpu_set_stencil_enable_b(foundOn);
            game::Object_obj_gator_path_indicator_Draw_0();
            after = gpu_get_stencil_enable_b().Truth();
        });
        EXPECT_EQ(error, "");
        EXPECT_FALSE(after);
        EXPECT_EQ(Num(leg, mymaroon), foundOn ? 0 : 4593287) << "the tint is set only when drawn";
        Set(leg, mymaroon, 0);
    }
}

// Two legs overlapping by half, drawn on black into a surface of their own:
// the tint shows at half strength where one mask marked the stencil, and
// the later leg's tint covers the earlier leg's marks too, so the overlap
// carries both tints; nothing outside the legs.
TEST_F(PathIndicatorTest, MaskedTintReadBack)
{
    KeepRasterizing(); // the tint's surface is read back
    CInstance* first = MakeLeg(0, 4, 24, 4);
    CInstance* second = MakeLeg(12, 4, 36, 4);
    for (CInstance* leg : {first, second}) {
        Call(leg, game::enemies::gator_arena::Start);
        BeginStep(leg);
        BeginStep(leg);
        ASSERT_TRUE(Get(leg, finished).Truth());
    }
    struct Pixel {
        int x;
        double share;
    } const pixels[] = {{6, 0.5}, {18, 0.75}, {30, 0.5}, {44, 0}};
    std::vector<double> seen;
    OnManager([&] {
        const Value surf = surface_create_b(48, 8);
        surface_set_target_b(surf);
        draw_clear_alpha_b(0, 1);
        draw_clear_stencil_b(0);
        for (CInstance* leg : {first, second}) {
            with(integer(leg->m_ID), [] { game::Object_obj_gator_path_indicator_Draw_0(); });
        }
        surface_reset_target_b();
        for (const Pixel& p : pixels) seen.push_back(surface_getpixel_ext_b(surf, p.x, 4).Real());
        surface_free_b(surf);
    });
    ASSERT_EQ(seen.size(), std::size(pixels));
    // The maroon 0x461687 (blue-green-red): red 135, green 22, blue 70.
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(pixels[i].x);
        const auto c = static_cast<uint32_t>(seen[i]);
        EXPECT_NEAR(c & 255, 135 * pixels[i].share, 1.5);
        EXPECT_NEAR((c >> 8) & 255, 22 * pixels[i].share, 1.5);
        EXPECT_NEAR((c >> 16) & 255, 70 * pixels[i].share, 1.5);
    }
}

} // namespace
} // namespace gator_arena_test
