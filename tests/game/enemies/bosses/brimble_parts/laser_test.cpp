// The slime laser at a least boss's muzzle: its whole life through the
// game's frames against a python3 model (brimble_laser_model.py), the shake
// of each state, the life limit, the hitbox that follows the beam, the
// muzzle it follows; and its drawing: the beam's numbers in the float data
// surface, the shader's inputs, the beam pass pixel by pixel against the
// shader's working, and the nozzle and puff on top.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/enemies/bosses/brimble_parts/PartsGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace brimble_parts_test {
namespace {

using namespace kit;
using namespace game::enemies::brimble_parts;

Builtin shader_is_compiled_b{"shader_is_compiled"}, surface_getpixel_ext{"surface_getpixel_ext"}, layer_create_b{"layer_create"}, event_perform_b{"event_perform"};

// The Draw event, run by the engine's event dispatch.
constexpr double kDrawEvent = 8;


class BrimbleLaserTest : public PartsGame {
protected:
    // A laser as the boss fires it: created at the muzzle, in front of it.
    CInstance* Fire(CInstance* boss)
    {
        CInstance* made = nullptr;
        On(boss, [&] {
            const Value l = game::create_actor_instance(Value(x) + Value(laser_x), Value(y) + Value(laser_y), layer,
                                                        game::obj_brimble_slime_laser, undefined);
            l[depth] = Value(depth) - Value(1);
            made = InstanceById(Value(l[id]).Int());
        });
        return made;
    }
    // The least boss inside the sample's first room, the view held at
    // the room's origin: the camera keeps to the room in every frame, so a
    // beam drawn in a frame is drawn where the view is.
    CInstance* InRoom()
    {
        double size[2] = {0, 0};
        On(Manager(), [&] {
            size[0] = Value(game::core::manager::cam_w).Real();
            size[1] = Value(game::core::manager::cam_h).Real();
        });
        centre_[0] = size[0] / 2;
        centre_[1] = size[1] / 2;
        Hold();
        return Boss(200, 60);
    }
    double Tile()
    {
        double t = 0;
        On(Manager(), [&] { t = game::TileToDist(1).Real(); });
        return t;
    }
    std::string StateName(CInstance* l)
    {
        std::string name = "other";
        On(l, [&] {
            const Value s = state;
            if (s == Value(main_state)) name = "grow";
            if (s == Value(thicken_state)) name = "swell";
            if (s == Value(drain_state)) name = "drain";
            if (s == Value(fade_out_state)) name = "shorten";
        });
        return name;
    }
};

std::vector<std::string> ModelLines(double tile)
{
    std::istringstream out(config_test::RunPython({LH_BRIMBLE_LASER_MODEL, Fixed(tile)}));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

TEST_F(BrimbleLaserTest, ALaserGrowsSwellsDrainsAndShortensAsTheModelThenRemovesItself)
{
    CInstance* boss = Boss();
    CInstance* l = Fire(boss);
    ASSERT_NE(l, nullptr);
    const double tile = Tile();
    ASSERT_GT(tile, 0);
    const std::vector<std::string> model = ModelLines(tile);
    ASSERT_GT(model.size(), 10u);
    const Value laser = Id(l);
    std::vector<std::string> game_lines;
    for (int frame = 0; frame < 1000 && Active(laser); ++frame) {
        const std::string ran = StateName(l);
        Frames(1);
        if (!Active(laser)) break;
        std::string line = ran + " " + Fixed(Num(l, curr_width)) + " " + Fixed(Num(l, curr_height));
        if (Num(l, death_state) != 0) line += " kill";
        game_lines.push_back(line);
        if (Num(l, death_state) != 0) {
            Frames(1);
            break;
        }
    }
    EXPECT_FALSE(Active(laser)) << "the dying phase removes the laser";
    ASSERT_EQ(game_lines.size() + 1, model.size());
    for (size_t i = 0; i < game_lines.size(); ++i) ASSERT_EQ(game_lines[i], model[i]) << "update " << i + 1;
    // The phase lengths follow from the tile width.
    const double T = tile;
    std::ostringstream phases;
    phases << "phases " << std::ceil(30 * T / 9.6) << " " << std::ceil((5 * T - 8) / 3.2) << " "
           << std::ceil((5 * T - 8) / 6.4);
    EXPECT_EQ(model.back().rfind(phases.str(), 0), 0u) << model.back();
}

TEST_F(BrimbleLaserTest, TheBeamStatesShakeByThicknessAndTheLastDoesNot)
{
    CInstance* boss = Boss();
    CInstance* l = Fire(boss);
    const double tile = Tile();
    const struct {
        const Var& which;
        double w, h;
        double shake; // 0: none
    } cases[] = {
        {main_state, 0, 8, 2 + 5 * 8 / (5 * tile)},
        {thicken_state, 30 * tile, 5 * tile - 1, 7},
        {drain_state, 30 * tile, 5 * tile, 2 + 5 * (5 * tile - 6.4) / (5 * tile)},
        {fade_out_state, 100, 8, 0},
    };
    for (const auto& c : cases) {
        On(Manager(), [] {
            game::core::manager::ss_t = 0;
            game::core::manager::ss_mag = 0;
        });
        On(l, [&] {
            curr_width = c.w;
            curr_height = c.h;
            Value(c.which.get())();
        });
        double mag = -1, t = -1;
        On(Manager(), [&] {
            mag = Value(game::core::manager::ss_mag).Real();
            t = Value(game::core::manager::ss_t).Real();
        });
        EXPECT_NEAR(mag, c.shake, 1e-9) << c.which.name();
        EXPECT_EQ(t, c.shake == 0 ? 0 : 2) << c.which.name();
    }
}

TEST_F(BrimbleLaserTest, TheFirstDrainFrameAlreadyShortensTheBeam)
{
    CInstance* l = Fire(Boss());
    const double tile = Tile();
    On(l, [&] {
        curr_width = 30 * tile;
        curr_height = 5 * tile;
        drain_state();
    });
    EXPECT_NEAR(Num(l, curr_width), 30 * tile - 12, 1e-9);
    EXPECT_NEAR(Num(l, curr_height), 5 * tile - 6.4, 1e-9);
}

TEST_F(BrimbleLaserTest, AStuckLaserIsKilledOnItsSixHundredAndSecondAlwaysUpdate)
{
    CInstance* l = Fire(Boss());
    // Held by pause frames, the laser's states never run; its always
    // phase does.
    On(l, [] {
        pause_frames = 100000;
        curr_width = 48;
        curr_height = 24;
    });
    Frames(601);
    EXPECT_EQ(Num(l, death_state), 0);
    EXPECT_EQ(Num(l, life), 601);
    // The hitbox follows the beam's size over the laser's 16-pixel mask.
    EXPECT_EQ(Num(l, image_xscale), 3);
    EXPECT_EQ(Num(l, image_yscale), 1.5);
    CInstance* hb = Ref(Get(l, my_hitbox));
    ASSERT_NE(hb, nullptr);
    EXPECT_EQ(Num(hb, image_xscale), 3);
    EXPECT_EQ(Num(hb, image_yscale), 1.5);
    Frames(1);
    EXPECT_EQ(Num(l, death_state), 1);
    // Killed once: later always updates leave it dying, so its dying phase
    // removes it as soon as the pause lets it run.
    Frames(3);
    EXPECT_EQ(Num(l, death_state), 1);
    On(l, [] { pause_frames = 0; });
    Frames(2);
    EXPECT_FALSE(Active(Id(l)));
}

TEST_F(BrimbleLaserTest, TheBeamFollowsTheMuzzleInTheSameFrame)
{
    CInstance* boss = Boss();
    CInstance* l = Fire(boss);
    On(boss, [] {
        x = Value(x) + Value(10);
        y = Value(y) - Value(7);
    });
    Frames(1);
    EXPECT_EQ(Num(l, x), Sx + 10 - 4);
    EXPECT_EQ(Num(l, y), Sy - 7 + 12);
}

TEST_F(BrimbleLaserTest, TheDataSurfaceHoldsTheBeamWhereItCoversAndZeroElsewhere)
{
    KeepRasterizing();
    CInstance* boss = InRoom();
    CInstance* l = Fire(boss);
    On(l, [] {
        pause_frames = 100000;
        curr_width = 40;
        curr_height = 10;
    });
    Frames(1);
    double cam[4] = {0, 0, 0, 0};
    On(Manager(), [&] {
        using namespace game::core::manager;
        cam[0] = Value(cam_x).Real();
        cam[1] = Value(cam_y).Real();
        cam[2] = Value(cam_w).Real();
        cam[3] = Value(cam_h).Real();
    });
    const double ox = Num(l, x) - cam[0], oy = Num(l, y) - cam[1];
    const double hh = 10 + (10 - 8) / Num(l, max_height) * 24;
    auto pixel = [&](double px, double py) {
        std::vector<double> v;
        On(l, [&] {
            const Value p = surface_getpixel_ext(surf, px, py);
            for (int i = 0; i < p.ArrayLength(); ++i) v.push_back(Value(p[i]).Real());
        });
        return v;
    };
    // Inside the quad: 1.5 lengths to the left of the origin, h above and
    // below it.
    for (const auto& at : {std::pair<double, double>{ox - 5, oy}, {ox - 55, oy - 8}, {ox - 30, oy + 8}}) {
        const std::vector<double> v = pixel(std::floor(at.first), std::floor(at.second));
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(v[0], ox, 1e-3) << at.first << "," << at.second;
        EXPECT_NEAR(v[1], oy, 1e-3);
        EXPECT_NEAR(v[2], hh, 1e-3);
        EXPECT_NEAR(v[3], 40, 1e-3);
    }
    for (const auto& at : {std::pair<double, double>{ox + 5, oy}, {ox - 65, oy}, {ox - 20, oy - 14}, {1, 1}}) {
        const std::vector<double> v = pixel(std::floor(at.first), std::floor(at.second));
        ASSERT_EQ(v.size(), 4u);
        for (double c : v) EXPECT_EQ(c, 0) << at.first << "," << at.second;
    }
    // A beam of no length leaves the whole surface zero.
    On(l, [] { curr_width = 0; });
    Frames(1);
    for (double c : pixel(std::floor(ox - 5), std::floor(oy))) EXPECT_EQ(c, 0);
}

TEST_F(BrimbleLaserTest, TheDrawingGivesTheShaderItsInputsAndDrawsNozzleAndPuffWithShadows)
{
    CInstance* boss = Boss();
    CInstance* l = Fire(boss);
    On(l, [] {
        pause_frames = 100000;
        curr_width = 40;
        curr_height = 16;
    });
    std::vector<std::string> names = game_test::ShaderRecorder::ShaderBuiltins();
    names.push_back("draw_sprite_ext");
    names.push_back("texture_set_stage");
    names.push_back("draw_rectangle");
    bool filter_shown[2] = {false, true};
    for (bool shown : filter_shown) {
        On(Manager(), [&] {
            if (!layer_exists("DeathFilter"_s).Truth()) layer_create_b(-100, "DeathFilter"_s);
            game::core::manager::layer_set_visible("DeathFilter"_s, shown);
        });
        game_test::ShaderRecorder rec(names);
        Frames(1);
        std::vector<game_test::ShaderRecorder::Call> uniforms, sprites;
        int set = 0, reset = 0, stages = 0, rects = 0;
        for (const auto& c : rec.Calls()) {
            if (c.builtin == "shader_set" && c.shader == game::shd_slime_laser.index) ++set;
            if (c.builtin == "shader_reset") ++reset;
            if (c.IsUniform() && c.shader == game::shd_slime_laser.index) uniforms.push_back(c);
            if (c.builtin == "texture_set_stage" && c.shader == game::shd_slime_laser.index) ++stages;
            if (c.builtin == "draw_rectangle" && c.shader == game::shd_slime_laser.index) ++rects;
            if (c.builtin == "draw_sprite_ext" && (c.values[0] == 82 || c.values[0] == 133)) sprites.push_back(c);
        }
        EXPECT_EQ(set, 1);
        EXPECT_GE(reset, 1);
        EXPECT_EQ(stages, 1);
        EXPECT_EQ(rects, 1);
        ASSERT_EQ(uniforms.size(), 10u);
        double cam_w = 0, cam_h = 0;
        On(Manager(), [&] {
            cam_w = Value(game::core::manager::cam_w).Real();
            cam_h = Value(game::core::manager::cam_h).Real();
        });
        EXPECT_EQ(uniforms[0].values, (std::vector<double>{cam_w, cam_h}));
        EXPECT_EQ(uniforms[3].values, (std::vector<double>{Num(l, timer)}));
        EXPECT_EQ(uniforms[4].values, (std::vector<double>{1}));
        EXPECT_EQ(uniforms[5].values, (std::vector<double>{0.5}));
        EXPECT_NEAR(uniforms[6].values[0], 0.8, 1e-6);
        EXPECT_NEAR(uniforms[7].values[0], 1.0 / 12, 1e-6);
        EXPECT_EQ(uniforms[8].values, (std::vector<double>{shown ? 1.0 : 0.0})) << "is_grayscale";
        EXPECT_EQ(uniforms[9].values, (std::vector<double>{6}));
        // Nozzle shadow, nozzle, puff shadow, puff: scaled with the beam
        // (0.4 x 16 / 8 is below 1, so 1), the puff mirrored and green.
        ASSERT_EQ(sprites.size(), 4u);
        const double lx = Num(l, x), ly = Num(l, y);
        const double expect[4][9] = {{82, 0, lx + 2, ly + 2, 1, 1, 0, 0x151515, 0.5},
                                     {82, 0, lx, ly, 1, 1, 0, 0xFFFFFF, 1},
                                     {133, Num(l, poof_i), lx - 6 + 2, ly + 2, -1, 1, 0, 0x151515, 0.5},
                                     {133, Num(l, poof_i), lx - 6, ly, -1, 1, 0, 0x12D68C, 1}};
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(sprites[i].values.size(), 9u);
            for (int k = 0; k < 9; ++k) EXPECT_NEAR(sprites[i].values[k], expect[i][k], 1e-9) << i << " arg " << k;
        }
    }
    // At five times the start thickness the nozzle swells: 0.4 x 5 = 2.
    On(l, [] { curr_height = 40; });
    game_test::ShaderRecorder rec({"draw_sprite_ext"});
    Frames(1);
    int nozzles = 0;
    for (const auto& c : rec.Calls()) {
        if (c.values[0] == 82) {
            EXPECT_NEAR(c.values[5], 2, 1e-9);
            ++nozzles;
        }
    }
    EXPECT_EQ(nozzles, 2);
}

TEST_F(BrimbleLaserTest, AViewOfFractionalSizeGivesWholeSurfacesThatTheDrawingKeeps)
{
    KeepRasterizing();
    CInstance* boss = Boss();
    double was[2] = {0, 0};
    On(Manager(), [&] {
        was[0] = Value(game::core::manager::cam_w).Real();
        was[1] = Value(game::core::manager::cam_h).Real();
    });
    // The boss's zoom moves the view's height in steps of 1.6875.
    On(Manager(), [] {
        game::core::manager::cam_w = 259;
        game::core::manager::cam_h = 145.6875;
    });
    CInstance* l = Fire(boss);
    ASSERT_NE(l, nullptr);
    double w = 0, h = 0;
    bool compiled = false;
    On(l, [&] {
        w = surface_get_width(surf).Real();
        h = surface_get_height(surf).Real();
        compiled = shader_is_compiled_b(game::shd_slime_laser).Truth();
    });
    EXPECT_EQ(w, 259);
    EXPECT_EQ(std::floor(h), h) << "a whole number of rows";
    EXPECT_NEAR(h, 145.6875, 1);
    EXPECT_TRUE(compiled) << "the laser shader compiles on this device";
    On(l, [] {
        pause_frames = 100000;
        curr_width = 30;
        curr_height = 9;
    });
    // A lost surface comes back at the view's size of that moment; one that
    // stands keeps its size when the view changes.
    On(Manager(), [] { game::core::manager::cam_h = 147.375; });
    Frames(2);
    On(l, [&] { h = surface_get_height(surf).Real(); });
    EXPECT_NEAR(h, 145.6875, 1);
    On(l, [] { surface_free(surf); });
    Frames(1);
    On(l, [&] {
        EXPECT_TRUE(surface_exists(surf).Truth());
        h = surface_get_height(surf).Real();
    });
    EXPECT_NEAR(h, 147.375, 1);
    On(Manager(), [&] {
        game::core::manager::cam_w = was[0];
        game::core::manager::cam_h = was[1];
    });
}

TEST_F(BrimbleLaserTest, TheShaderTurnsTheBeamsNumbersIntoAGreenBeamAndGreyUnderTheDeathFilter)
{
    KeepRasterizing();
    // The view is at the room's origin, so that a surface's own pixels are
    // room pixels and the beam pass can be drawn into one in place of the
    // scene.
    CInstance* boss = InRoom();
    double cam_size[2] = {0, 0};
    On(Manager(), [&] {
        cam_size[0] = Value(game::core::manager::cam_w).Real();
        cam_size[1] = Value(game::core::manager::cam_h).Real();
    });
    CInstance* l = Fire(boss);
    On(l, [] {
        pause_frames = 100000;
        curr_width = 120;
        curr_height = 16;
    });
    Frames(1);
    for (bool grey : {false, true}) {
        On(Manager(), [&] {
            if (!layer_exists("DeathFilter"_s).Truth()) layer_create_b(-100, "DeathFilter"_s);
            game::core::manager::layer_set_visible("DeathFilter"_s, grey);
        });
        double inside[4] = {0, 0, 0, 0}, outside[4] = {0, 0, 0, 0};
        On(l, [&] {
            const Value scene = surface_create(cam_size[0], cam_size[1], 15);
            surface_set_target(scene);
            draw_clear_alpha(0, 0);
            event_perform_b(kDrawEvent, 0);
            surface_reset_target();
            // Along the beam's middle, and clear above its far end.
            const Value in = surface_getpixel_ext(scene, 196 - 40, 72);
            const Value out = surface_getpixel_ext(scene, 196 - 100, 72 - 40);
            for (int i = 0; i < 4; ++i) {
                inside[i] = Value(in[i]).Real();
                outside[i] = Value(out[i]).Real();
            }
            surface_free(scene);
        });
        EXPECT_GT(inside[3], 0.5) << "the beam covers its middle";
        if (grey) {
            EXPECT_NEAR(inside[0], inside[1], 0.01);
            EXPECT_NEAR(inside[1], inside[2], 0.01);
        } else {
            EXPECT_GT(inside[1], inside[0] + 0.2) << "green over red";
            EXPECT_GT(inside[1], inside[2] + 0.2) << "green over blue";
        }
        EXPECT_EQ(outside[3], 0) << "nothing drawn beside the beam";
    }
}

// The beam pass as the shader works it out, in single precision: the
// distance of a view pixel from the slime's edge (negative inside) and its
// colour, from the beam's numbers in the data surface and the timer, with
// the game's tuning (blend 1, one id in 2, orbs of 0.8, a twelfth of the
// length between them).
struct BeamPixel {
    float d = 1e30f;
    float rgb[3] = {0, 0, 0};
};

BeamPixel ModelBeamPixel(const float beam[4], int px, int py, float timer)
{
    BeamPixel out;
    const float hh = beam[2], w = beam[3];
    if (w <= 0.0f || hh <= 0.0f) return out;
    // The pixel's centre in view pixels, and half a pixel on, as the shader.
    const float along = -(static_cast<float>(px) + 0.5f + 0.5f - beam[0]);
    const float across = std::fabs(static_cast<float>(py) + 0.5f + 0.5f - beam[1]);
    const float body = std::hypot(std::max(along - w, 0.0f) + std::max(-along, 0.0f), across) - hh * 0.55f;
    const float gap = std::max(w * (1.0f / 12.0f), 4.0f);
    const float cell = std::floor((along + timer * 2.0f) / gap);
    const float blend = hh * 0.25f;
    float d = body;
    for (int k = -3; k <= 3; ++k) {
        const float c = cell + static_cast<float>(k);
        const float centre = (c + 0.5f) * gap - timer * 2.0f;
        if (centre < 0.0f || centre > w) continue;
        const float grow = 0.75f + 0.25f * std::sin(c * 0.5f * 6.2831853f + timer * 0.3f);
        const float orb = std::hypot(along - centre, across) - hh * 0.8f * 0.85f * grow;
        const float h = std::clamp(0.5f + 0.5f * (orb - d) / blend, 0.0f, 1.0f);
        d = orb + (d - orb) * h - blend * h * (1.0f - h);
    }
    out.d = d;
    const float core = std::clamp(-d / std::max(hh * 0.5f, 1.0f), 0.0f, 1.0f);
    const float rim[3] = {0.18f, 0.62f, 0.12f}, glow[3] = {0.72f, 0.98f, 0.45f};
    const float shimmer = 0.9f + 0.1f * std::sin(along * 0.2f - timer);
    for (int i = 0; i < 3; ++i) out.rgb[i] = (rim[i] + (glow[i] - rim[i]) * core * core) * shimmer;
    return out;
}

// A float surface's pixels, four floats each.
std::vector<float> FloatPixels(int32_t surface)
{
    const int32_t w = GR_Surface_GetWidth(surface), h = GR_Surface_GetHeight(surface);
    std::vector<float> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    uint8_t* read = NativeTexture::ReadPixels(GR_Texture_GetNative(GR_Surface_GetTexture(surface)), 0, 0, w, h);
    if (read == nullptr) return {};
    std::memcpy(out.data(), read, out.size() * sizeof(float));
    MemoryManager_Free(read);
    return out;
}

// The whole beam, pixel by pixel, against the shader's working: its outline
// (the capsule, bulged by the orbs that flow along it) and its colours, for
// beams thin, middling and full, and timers that put the orbs at different
// places along them, the death filter hidden. Pixels within a hair of the
// edge are left out, where rounding may put them on either side, and so is
// all from 32 pixels short of the muzzle rightwards, where the nozzle and
// the puff go on top.
TEST_F(BrimbleLaserTest, TheBeamPassDrawsTheSlimesOutlineAndColoursPixelByPixel)
{
    KeepRasterizing();
    CInstance* boss = InRoom();
    double cam_size[2] = {0, 0};
    On(Manager(), [&] {
        cam_size[0] = Value(game::core::manager::cam_w).Real();
        cam_size[1] = Value(game::core::manager::cam_h).Real();
    });
    On(Manager(), [] {
        if (layer_exists("DeathFilter"_s).Truth()) game::core::manager::layer_set_visible("DeathFilter"_s, false);
    });
    CInstance* l = Fire(boss);
    On(l, [] { pause_frames = 100000; });
    Frames(1);
    const struct {
        double width, height, timer;
    } cases[] = {{120, 16, 0}, {120, 16, 7.3}, {60, 8, 3.1}, {180, 40, 11.9}, {180, 40, 25.6}, {240, 30, 40.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("beam " + std::to_string(c.width) + " x " + std::to_string(c.height) + ", timer " +
                     std::to_string(c.timer));
        std::vector<float> scene, data;
        float timer_now = 0, muzzle = 0;
        On(l, [&] {
            curr_width = c.width;
            curr_height = c.height;
            timer = c.timer;
            const Value target = surface_create(cam_size[0], cam_size[1], 15);
            surface_set_target(target);
            draw_clear_alpha(0, 0);
            event_perform_b(kDrawEvent, 0);
            surface_reset_target();
            timer_now = static_cast<float>(Value(timer).Real());
            muzzle = static_cast<float>(Value(x).Real());
            scene = FloatPixels(Value(target).Int());
            data = FloatPixels(Value(surf).Int());
            surface_free(target);
        });
        ASSERT_EQ(scene.size(), data.size());
        ASSERT_FALSE(scene.empty());
        const int w = static_cast<int>(cam_size[0]), h = static_cast<int>(cam_size[1]);
        int covered = 0, orbs_only = 0, wrong = 0;
        std::string first;
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                const size_t at = (static_cast<size_t>(py) * w + px) * 4;
                const BeamPixel m = ModelBeamPixel(&data[at], px, py, timer_now);
                if (std::fabs(m.d) < 0.02f || static_cast<float>(px) > muzzle - 32) continue;
                const float* got = &scene[at];
                bool ok = true;
                if (m.d > 0) {
                    ok = got[3] == 0.0f;
                } else {
                    ++covered;
                    if (std::fabs(static_cast<float>(py) + 1.0f - data[at + 1]) > data[at + 2] * 0.55f) ++orbs_only;
                    ok = got[3] == 1.0f;
                    for (int i = 0; i < 3; ++i) ok = ok && std::fabs(got[i] - m.rgb[i]) < 2e-3f;
                }
                if (!ok && wrong++ == 0) {
                    first = "(" + std::to_string(px) + ", " + std::to_string(py) + "): model d " + std::to_string(m.d) +
                            ", drawn " + std::to_string(got[0]) + " " + std::to_string(got[1]) + " " +
                            std::to_string(got[2]) + " " + std::to_string(got[3]);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first at " << first;
        EXPECT_GT(covered, 100) << "the beam shows";
        EXPECT_GT(orbs_only, 0) << "some of it only the orbs cover, beyond the capsule";
    }
}

TEST_F(BrimbleLaserTest, EveryLaserSharesOneVertexFormat)
{
    CInstance* boss = Boss();
    CInstance* a = Fire(boss);
    CInstance* b = Fire(boss);
    const Value fa = Get(a, format), fb = Get(b, format);
    bool same = false;
    On(Manager(), [&] { same = fa == fb; });
    EXPECT_TRUE(same);
}

} // namespace
} // namespace brimble_parts_test
