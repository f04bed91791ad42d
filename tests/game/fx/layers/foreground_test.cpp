// The foreground parallax's layer shifts and its silhouette of the player
// (through a recording fake of the render-state and sprite built-ins), the
// background follower's band rule, and the cloud and star layer hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/fx/layers/LayersGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace layers_test {

namespace fg_test {

using namespace kit;
using game_test::ShaderRecorder;

// These tests drive the foreground parallax, the background follower and the cloud and star hooks
// by placing one instance, setting variables on it and calling a single event by hand. Results are
// read back from the layers, from the instance's variables or from recorded built-in calls. The
// fixture's helpers are defined between the tests, which is why the inner namespace is closed and
// reopened around each group. Camera placement comes before the event under test, because the
// expected numbers are measured against the camera.
Var far_layer{"far_layer"}, props_layer{"props_layer"}, sil_alpha{"sil_alpha"}, sil_color{"sil_color"},
    is_system_paused{"is_system_paused"}, lyr{"lyr"}, slack{"slack"}, pull{"pull"}, home{"home"}, y0{"y0"},
    level_cam_start_y{"level_cam_start_y"}, slot{"slot"};
Var x{"x"}, y{"y"}, depth{"depth"}, visible{"visible"}, skip_draw{"skip_draw"}, sprite_index{"sprite_index"},
    iindex{"iindex"}, xscale{"xscale"}, yscale{"yscale"}, xgum{"xgum"}, ygum{"ygum"}, iangle{"iangle"};
Builtin layer_get_x{"layer_get_x"}, layer_get_y{"layer_get_y"}, layer_x{"layer_x"}, layer_y{"layer_y"},
    layer_get_script_begin{"layer_get_script_begin"}, layer_get_script_end{"layer_get_script_end"},
    gpu_get_depth{"gpu_get_depth"}, gpu_set_zfunc{"gpu_set_zfunc"}, gpu_get_zfunc{"gpu_get_zfunc"},
    gpu_get_fog{"gpu_get_fog"}, instance_destroy{"instance_destroy"},
    instance_create_layer_{"instance_create_layer"}, layer_destroy_{"layer_destroy"};

constexpr double S_ = -3000; // the stage's height, far above the title room

} // namespace fg_test

// Returns x in first and y in second. The layer is looked up by name on each call, so a test can
// read it after any step without keeping a handle.
std::pair<double, double> LayersTest::LayerAt(const char* layer)
{
    using namespace fg_test;
    std::pair<double, double> p;
    OnManager([&] { p = {layer_get_x(Value::String(layer)).Real(), layer_get_y(Value::String(layer)).Real()}; });
    return p;
}

namespace fg_test {

} // namespace fg_test

// Calls the Step event directly, so one call is one step. Two instances can therefore be stepped
// against the same camera move, as the test with own names does.
void LayersTest::StepFg(CInstance* fg)
{
    On(fg, [] { game::Object_obj_fg_parallax_Step_0(); });
}

namespace fg_test {

TEST_F(LayersTest, ShiftsEachForegroundLayerByItsShareOfTheCameraMove)
{
    MakeLayer("FrontFar", -100);
    MakeLayer("FrontProps", -200);
    CInstance* fg = Place(game::obj_fg_parallax, 0, S_);
    ASSERT_NE(fg, nullptr);
    // Starting away from the origin separates a share of the move from a share of the position:
    // -0.15 * 10 gives the expected -1.5, while -0.15 * 510 would give -76.5.
    Camera(500, 100);
    // 10 px right: far 1.5 and props 3 left; then (-4, 6) adds to them.
    const struct {
        // The expected values are running totals, not the shift of a single step. The far layer
        // takes -0.15 of the move and props -0.3, on both axes: far x goes to -1.5, then -1.5 +
        // 0.6 = -0.9, and props x goes to -3, then -3 + 1.2 = -1.8.
        double dx, dy, far_x, far_y, props_x, props_y;
    } steps[] = {{10, 0, -1.5, 0, -3, 0}, {-4, 6, -0.9, -0.9, -1.8, -1.8}};
    for (const auto& s : steps) {
        CameraMove(s.dx, s.dy);
        StepFg(fg);
        EXPECT_NEAR(LayerAt("FrontFar").first, s.far_x, 1e-5);
        EXPECT_NEAR(LayerAt("FrontFar").second, s.far_y, 1e-5);
        EXPECT_NEAR(LayerAt("FrontProps").first, s.props_x, 1e-5);
        EXPECT_NEAR(LayerAt("FrontProps").second, s.props_y, 1e-5);
    }
    // Paused: nothing moves.
    OnManager([&] { is_system_paused = true; });
    // A move of 50 would shift the far layer by another -7.5, so a step that ignored the pause
    // would show clearly against -0.9.
    CameraMove(50, 50);
    StepFg(fg);
    EXPECT_NEAR(LayerAt("FrontFar").first, -0.9, 1e-5);
    OnManager([&] { is_system_paused = false; });
}

TEST_F(LayersTest, WithOnlyOneLayerOrOwnNamesOnlyThoseMove)
{
    MakeLayer("FrontProps", -200);
    MakeLayer("fg_mine", -50);
    CInstance* fg = Place(game::obj_fg_parallax, 0, S_);
    // Its far name matches a layer and its props name matches none, so the step has to cope with
    // one of the two absent, as the default instance does with no FrontFar in the room.
    CInstance* named = Place(game::obj_fg_parallax, 0, S_, {{&far_layer, "fg_mine"_s}, {&props_layer, "nothing"_s}});
    ASSERT_TRUE(fg && named);
    Camera(500, 100);
    CameraMove(10, 0);
    StepFg(fg);
    EXPECT_NEAR(LayerAt("FrontProps").first, -3, 1e-5);
    StepFg(named);
    // The same 10 px move gives -1.5 here and -3 above: the share belongs to the role the name
    // fills (far or props), not to the layer itself.
    EXPECT_NEAR(LayerAt("fg_mine").first, -1.5, 1e-5);
    EXPECT_NEAR(LayerAt("FrontProps").first, -3, 1e-5) << "the named one leaves the default layer alone";
}

// Calls to these four built-ins end up in the recorder's list, in call order. Getters are left
// out, so reading state does not disturb the exact sequence compared below.
const std::vector<std::string> kSilhouetteBuiltins = {"gpu_set_depth", "gpu_set_zfunc", "gpu_set_fog",
                                                      "draw_sprite_ext"};

TEST_F(LayersTest, SilhouetteDrawsThePlayerFlatJustInFrontWithTheDepthTestReversed)
{
    CInstance* fg = Place(game::obj_fg_parallax, 0, S_, {{&sil_alpha, 0.5}, {&sil_color, 255}});
    ASSERT_NE(fg, nullptr);
    {
        ShaderRecorder rec(kSilhouetteBuiltins);
        On(fg, [] { game::Object_obj_fg_parallax_Draw_0(); });
        EXPECT_TRUE(rec.Calls().empty()) << "no player, nothing drawn or set";
    }
    CInstance* player = Place(game::obj_tumbo, 700, S_);
    ASSERT_NE(player, nullptr);
    // Scale and stretch get different values on each axis, so a swapped or dropped factor changes
    // the result: -1 * 1.2 = -1.2 across and 1 * 0.9 = 0.9 down.
    On(player, [&] {
        depth = 40;
        x = 700;
        y = 2;
        iindex = 3;
        xscale = -1;
        xgum = 1.2;
        yscale = 1;
        ygum = 0.9;
        iangle = 15;
        sprite_index = game::spr_solid;
        visible = true;
        skip_draw = false;
    });
    double saved = 0;
    OnManager([&] {
        // Set before the recorder exists, so it stays out of the call list. The value differs from
        // the 4 expected after the draw, which tells a fixed reset from putting back whatever was
        // there.
        gpu_set_zfunc(7);
        saved = gpu_get_depth().Real();
    });
    ShaderRecorder rec(kSilhouetteBuiltins);
    On(fg, [] { game::Object_obj_fg_parallax_Draw_0(); });
    const auto& calls = rec.Calls();
    std::vector<std::string> order;
    for (const auto& c : calls) order.push_back(c.builtin);
    // Setup is undone in reverse order around the one sprite draw. This has to be an ASSERT, since
    // the checks below index calls 0 to 6 directly.
    ASSERT_EQ(order, (std::vector<std::string>{"gpu_set_depth", "gpu_set_zfunc", "gpu_set_fog", "draw_sprite_ext",
                                               "gpu_set_fog", "gpu_set_zfunc", "gpu_set_depth"}));
    // The player's depth of 40 less 8; a lower depth is nearer the viewer.
    EXPECT_EQ(calls[0].values, (std::vector<double>{32}));
    EXPECT_EQ(calls[1].values, (std::vector<double>{5}));
    EXPECT_EQ(calls[2].values, (std::vector<double>{1, 2759950, 0, 1})) << "Create's colour, not the room's";
    const std::vector<double>& d = calls[3].values;
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(d[0], game::spr_solid.index);
    EXPECT_EQ(d[1], 3);
    EXPECT_EQ(d[2], 700);
    EXPECT_EQ(d[3], 2);
    EXPECT_NEAR(d[4], -1.2, 1e-9) << "mirrored and stretched";
    EXPECT_NEAR(d[5], 0.9, 1e-9);
    EXPECT_EQ(d[6], 15);
    // The sprite is blended with plain white, leaving the flat colour to the fog set two calls
    // earlier; the opacity comes from the sil_alpha given at placement.
    EXPECT_EQ(d[7], 0xFFFFFF);
    EXPECT_EQ(d[8], 0.5);
    EXPECT_EQ(calls[4].values[0], 0);
    EXPECT_EQ(calls[5].values, (std::vector<double>{4}));
    // Unlike the depth function, the depth goes back to the value read before the draw.
    EXPECT_EQ(calls[6].values, (std::vector<double>{saved}));
    OnManager([&] {
        EXPECT_EQ(gpu_get_zfunc().Real(), 4) << "less-or-equal, whatever came before";
        EXPECT_FALSE(Value(gpu_get_fog()[0]).Truth());
    });

    // Invisible or skipping its draw: nothing at all.
    for (int c = 0; c < 2; ++c) {
        // Each pass trips one condition alone: first invisible with skip_draw off, then visible
        // with skip_draw on.
        On(player, [&] {
            visible = c != 0;
            skip_draw = c != 0;
        });
        rec.Calls().clear();
        On(fg, [] { game::Object_obj_fg_parallax_Draw_0(); });
        EXPECT_TRUE(rec.Calls().empty()) << c;
    }
}

// ---- the follower ---------------------------------------------------------------------------

Var cam_y_{"cam_y"};

} // namespace fg_test

// The layer's y relative to the camera's, which is the quantity the follower keeps in its band.
double LayersTest::Offset(const char* layer)
{
    using namespace fg_test;
    double out = 0;
    OnManager([&] { out = layer_get_y(Value::String(layer)).Real() - Value(Value(game::QV)[cam_y_]).Real(); });
    return out;
}

// The inverse of Offset. With cam_y at 40, an offset of 130 puts the layer at y 170; a step that
// pulls it to 166.5 then reads back as 126.5.
void LayersTest::SetOffset(const char* layer, double offset)
{
    using namespace fg_test;
    OnManager([&] { layer_y(Value::String(layer), Value(Value(game::QV)[cam_y_]) + offset); });
}

void LayersTest::FollowEndStep(CInstance* f)
{
    On(f, [] { game::Object_obj_bg_follow_Step_2(); });
}

namespace fg_test {

TEST_F(LayersTest, KeepsTheLayerInItsBandPullingBackOrJumpingFromAScreenAway)
{
    const Value layer = MakeLayer("BackgroundClouds", 900);
    OnManager([&] {
        // The layer needs its y before the follower is placed, because Create copies it into y0.
        layer_y(layer, 100);
        level_cam_start_y = 0;
    });
    Camera(0, 0, 320, 144);
    CInstance* f = Place(game::obj_bg_follow, 0, S_);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Num(f, y0), 100);
    // The first End Step, the camera where the level started: no move.
    FollowEndStep(f);
    EXPECT_EQ(Num(f, home), 100);
    EXPECT_EQ(Offset("BackgroundClouds"), 100);
    Camera(0, 40, 320, 144);
    const struct {
        // With home at 100 the band runs from 84 to 116. Outside it, a step closes a quarter of
        // the gap to the nearer edge: 60 is 24 short and gains 6, 130 is 14 over and loses 3.5.
        // Offsets of 600 and -500 are more than the 144 px view away and land on the edge at once.
        // Inside the band, 110 stays.
        double offset, after;
    } cases[] = {{60, 66}, {110, 110}, {130, 126.5}, {600, 116}, {-500, 84}};
    for (const auto& c : cases) {
        SetOffset("BackgroundClouds", c.offset);
        FollowEndStep(f);
        EXPECT_NEAR(Offset("BackgroundClouds"), c.after, 1e-4) << c.offset;
    }
    // A second follower on its own layer with its own slack and pull.
    MakeLayer("BackgroundTrim", 800);
    CInstance* trim = Place(game::obj_bg_follow, 0, S_, {{&lyr, "BackgroundTrim"_s}, {&slack, 100}, {&pull, 0.5}});
    ASSERT_NE(trim, nullptr);
    Camera(0, 0, 320, 144);
    FollowEndStep(trim);
    EXPECT_EQ(Num(trim, home), 0);
    Camera(0, 40, 320, 144);
    SetOffset("BackgroundTrim", 150);
    FollowEndStep(trim);
    // Home 0 and slack 100 put the edge at 100; 150 is 50 over, and a pull of 0.5 takes off 25.
    EXPECT_NEAR(Offset("BackgroundTrim"), 125, 1e-4);
}

TEST_F(LayersTest, WithoutItsLayerDoesNothingAndALateLayerStartsFromZero)
{
    Camera(0, 0, 320, 144);
    OnManager([&] { level_cam_start_y = 30; });
    CInstance* f = Place(game::obj_bg_follow, 0, S_, {{&lyr, "late_clouds"_s}});
    ASSERT_NE(f, nullptr);
    // With no layer to read at Create, y0 falls back to 0.
    EXPECT_EQ(Num(f, y0), 0);
    FollowEndStep(f);
    bool undefined_home = false;
    On(f, [&] { undefined_home = Value(home).IsUndefined(); });
    EXPECT_TRUE(undefined_home);
    MakeLayer("late_clouds", 900);
    FollowEndStep(f);
    // Home is worked out on the first End Step that finds the layer, as y0 less level_cam_start_y:
    // 0 - 30. The y0 from Create is kept, not read again from the late layer.
    EXPECT_EQ(Num(f, home), -30);
}

// ---- the layer hooks ------------------------------------------------------------------------

} // namespace fg_test

kit::Value LayersTest::Begin(const char* layer)
{
    using namespace fg_test;
    Value v;
    OnManager([&] { v = layer_get_script_begin(Value::String(layer)); });
    return v;
}

kit::Value LayersTest::End(const char* layer)
{
    using namespace fg_test;
    Value v;
    OnManager([&] { v = layer_get_script_end(Value::String(layer)); });
    return v;
}

namespace fg_test {

// The layer getters return a Value, so the script is wrapped in one before comparing.
bool Same(const Value& a, const kit::Script& s)
{
    return a == Value(s);
}

TEST_F(LayersTest, CloudWaveHooksTheBeginScriptOfItsSlotAndTheLaterCreateWins)
{
    MakeLayer("BackgroundClouds", 900);
    MakeLayer("clouds_b", 900);
    const struct {
        const char* layer;
        double slot;
        const kit::Script& begin;
    } cases[] = {{"clouds_b", 2, game::cloud_begin_2}, {"clouds_b", 1.9, game::cloud_begin_1},
                 {"clouds_b", 0, game::cloud_begin_0}};
    for (const auto& c : cases) {
        ASSERT_NE(Place(game::obj_cloud_wave, 0, S_, {{&lyr, Value::String(c.layer)}, {&slot, c.slot}}), nullptr);
        EXPECT_TRUE(Same(Begin(c.layer), c.begin)) << c.slot;
        EXPECT_TRUE(Same(End(c.layer), game::cloud_end));
    }
    // Two on the default layer: the later one's script stays.
    Place(game::obj_cloud_wave, 0, S_);
    Place(game::obj_cloud_wave, 0, S_, {{&slot, 1}});
    EXPECT_TRUE(Same(Begin("BackgroundClouds"), game::cloud_begin_1));
}

TEST_F(LayersTest, ASlotOutOfRangeRaisesAndInstallsNothing)
{
    MakeLayer("clouds_c", 900);
    // Kept for comparison, so the check holds whatever the layer reports before any hook.
    const Value before = Begin("clouds_c");
    // Placed hooking a layer the room lacks, then its Create run again as
    // the room's creation code would have it: slot 3.
    CInstance* wave = Place(game::obj_cloud_wave, 0, S_, {{&lyr, "no_such_layer"_s}});
    ASSERT_NE(wave, nullptr);
    // RunOn returns the error's text, empty when nothing was raised, so the failure can be checked
    // without ending the test.
    const std::string error = RunOn(wave, [&] {
        lyr = "clouds_c"_s;
        slot = 3;
        game::Object_obj_cloud_wave_Create_0();
    });
    EXPECT_NE(error, "");
    EXPECT_TRUE(Begin("clouds_c") == before) << "nothing installed";
}

TEST_F(LayersTest, StarTwinkleHooksTheStarsLayerElseTheFirstBackground)
{
    MakeLayer("Background_1", 1000);
    MakeLayer("BackgroundStars", 950);
    CInstance* both = Place(game::obj_star_twinkle, 0, S_);
    ASSERT_NE(both, nullptr);
    std::string hooked;
    // Create writes the name of the layer it settled on back into lyr.
    On(both, [&] { hooked = Value(lyr).Text(); });
    EXPECT_EQ(hooked, "BackgroundStars");
    EXPECT_TRUE(Same(Begin("BackgroundStars"), game::twinkle_begin));
    EXPECT_TRUE(Same(End("BackgroundStars"), game::twinkle_end));
    // The fallback must still be unhooked here, or finding the script on it after the stars layer
    // is destroyed would prove nothing.
    EXPECT_FALSE(Same(Begin("Background_1"), game::twinkle_begin));
    OnManager([&] { layer_destroy_("BackgroundStars"_s); });
    CInstance* first = Place(game::obj_star_twinkle, 0, S_);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Same(Begin("Background_1"), game::twinkle_begin));
    // Neither layer: nothing to hook, and no error.
    OnManager([&] { layer_destroy_("Background_1"_s); });
    EXPECT_NE(Place(game::obj_star_twinkle, 0, S_), nullptr);
}

} // namespace fg_test

} // namespace layers_test
