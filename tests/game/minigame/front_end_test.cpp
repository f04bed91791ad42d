// The title's and menus' decorations on the sample game: the background
// shapes' grid, wrap, camera ride and spin; the slime wipe dormant, light
// and dark (its colour steps and the level-clear room); the title logo and
// slime placing themselves, the slime hidden under a settings page; the
// arcade characters by world completion; the shoot-'em-up spawner's fields.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/minigame/MinigameGame.h"

namespace minigame_test {

namespace front_end_test {

namespace {

using namespace kit;
using game_test::ShaderRecorder;

Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, cam_x_prev{"cam_x_prev"},
    cam_y_prev{"cam_y_prev"}, Spawn{"Spawn"}, x_count{"x_count"}, y_count{"y_count"}, x_v{"x"}, y_v{"y"},
    been_in_view{"been_in_view"}, hspd{"hspd"}, vspd{"vspd"}, rot{"rot"}, rotspd{"rotspd"}, visible{"visible"},
    death_state{"death_state"}, dark{"dark"}, iblend{"iblend"}, ispeed{"ispeed"}, iindex{"iindex"},
    anim_finished{"anim_finished"}, Update{"Update"}, GetWorldCompletion{"GetWorldCompletion"},
    kid_i{"kid_i"}, rob_i{"rob_i"}, ox{"ox"}, sprite_width{"sprite_width"}, active_slot{"active_slot"},
    level_data{"level_data"}, boss_level{"boss_level"}, completed{"completed"},
    settings_menu_stack{"__settings_menu_stack"}, headPosition{"headPosition"}, in_sequence{"in_sequence"},
    y_offset{"y_offset"}, bbox_top_v{"bbox_top"}, logo_update{"logo_update"}, sprite_height{"sprite_height"},
    bbox_left_v{"bbox_left"}, bbox_right_v{"bbox_right"}, bbox_bottom_v{"bbox_bottom"};
GlobalVar worlds{"worlds"}, kept_records{"minigame_test_kept_records"};
Var view_camera{"view_camera"};
Builtin camera_get_view_x{"camera_get_view_x"}, camera_get_view_width{"camera_get_view_width"},
    colour_get_red{"colour_get_red"}, static_get{"static_get"}, variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"},
    variable_struct_remove{"variable_struct_remove"}, array_push{"array_push"}, array_pop{"array_pop"},
    layer_create{"layer_create"}, layer_destroy{"layer_destroy"}, layer_sequence_create{"layer_sequence_create"},
    layer_sequence_get_instance{"layer_sequence_get_instance"}, room_goto{"room_goto"},
    camera_get_view_y{"camera_get_view_y"}, camera_get_view_height{"camera_get_view_height"};

class FrontEndTest : public MinigameGame {
protected:
    bool Shared()
    {
        return StartShared([&] { return BootTitle(); }, {&cam_x, &cam_y, &cam_w, &cam_h, &cam_x_prev, &cam_y_prev});
    }

    std::set<CInstance*> Shapes() const
    {
        const auto all = Instances("obj_shapes");
        return {all.begin(), all.end()};
    }
};

TEST_F(FrontEndTest, SpawnLaysOneShapePerCellOfTheCameraGrid)
{
    ASSERT_TRUE(Shared());
    const auto before = Shapes();
    OnManager([] {
        cam_x = 0;
        cam_y = 0;
        cam_w = 640;
        cam_h = 360;
    });
    CInstance* spawner = Make(game::obj_shape_spawner, 0, 0);
    On(spawner, [] { Spawn(); });
    std::vector<CInstance*> made;
    for (CInstance* s : Instances("obj_shapes")) {
        if (before.count(s) == 0) made.push_back(s);
    }
    ASSERT_EQ(made.size(), 60u);
    for (size_t k = 0; k < made.size(); ++k) {
        const double i = double(k % 10), j = double(k / 10);
        const double px = Read(made[k], "x"), py = Read(made[k], "y");
        EXPECT_GE(px, 64 * i);
        EXPECT_LT(px, 64 * i + 64);
        EXPECT_GE(py, 60 * j);
        EXPECT_LT(py, 60 * j + 60);
        EXPECT_FALSE(Number(made[k], "been_in_view") != 0);
        EXPECT_GE(Number(made[k], "vspd"), -0.4);
        EXPECT_LE(Number(made[k], "vspd"), -0.1);
    }
    // A count of 2.5 fills two columns, each a 2.5th of the view wide.
    On(spawner, [] {
        x_count = 2.5;
        y_count = 1;
        Spawn();
    });
    EXPECT_EQ(Number(spawner, "x_incr"), 256);
    EXPECT_EQ(Instances("obj_shapes").size(), before.size() + 62);
}

TEST_F(FrontEndTest, AShapeRidesTheCameraWrapsOnceSeenAndSpinsOnlyWhenDrawn)
{
    ASSERT_TRUE(Shared());
    CInstance* shape = Make(game::obj_shapes, 100, 60);
    double vx = 0, vw = 0, hw = 0;
    OnManager([&] {
        const Value cam = view_camera[0];
        vx = camera_get_view_x(cam).Real();
        vw = camera_get_view_width(cam).Real();
    });
    On(shape, [&] {
        hspd = 0;
        vspd = 0;
        hw = Value(sprite_width).Real() * 0.5;
    });
    // The camera moves by (3, -2) in a step: the shape moves with it.
    OnManager([] {
        cam_x_prev = Value(cam_x);
        cam_y_prev = Value(cam_y);
        cam_x = Value(cam_x) + 3;
        cam_y = Value(cam_y) - 2;
    });
    On(shape, [] { Update(); });
    EXPECT_EQ(Read(shape, "x"), 103);
    EXPECT_EQ(Read(shape, "y"), 58);
    EXPECT_EQ(Number(shape, "been_in_view"), 1);
    OnManager([] {
        cam_x_prev = Value(cam_x);
        cam_y_prev = Value(cam_y);
    });
    // Past the right edge by more than half its width: back in on the left.
    On(shape, [&] {
        x_v = vx + vw + hw + 1;
        Update();
    });
    EXPECT_EQ(Read(shape, "x"), vx - hw);
    // Unseen shapes drift freely.
    CInstance* below = Make(game::obj_shapes, 100, 5000);
    On(below, [] {
        Update();
        Update();
    });
    EXPECT_EQ(Number(below, "been_in_view"), 0);
    EXPECT_LT(Read(below, "y"), 5000);
    // The spin advances per Draw only.
    On(shape, [] { visible = false; });
    const double rot0 = Number(shape, "rot");
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Number(shape, "rot"), rot0);
    On(shape, [] { visible = true; });
    ASSERT_TRUE(RunFrames(3));
    EXPECT_NEAR(Number(shape, "rot"), rot0 + 3 * Number(shape, "rotspd"), 1e-9);
}

// A seen shape past any edge of the view by more than half its size comes
// back half its size beyond the opposite edge in the same update; it draws
// its shadow, then itself, from the same frame, scales and angle.
TEST_F(FrontEndTest, AShapeWrapsAtEveryEdgeAndDrawsItsShadowThenItself)
{
    ASSERT_TRUE(Shared());
    double vx = 0, vy = 0, vw = 0, vh = 0;
    OnManager([&] {
        const Value cam = view_camera[0];
        vx = camera_get_view_x(cam).Real();
        vy = camera_get_view_y(cam).Real();
        vw = camera_get_view_width(cam).Real();
        vh = camera_get_view_height(cam).Real();
        cam_x_prev = Value(cam_x);
        cam_y_prev = Value(cam_y);
    });
    CInstance* shape = Make(game::obj_shapes, vx + vw / 2, vy + vh / 2);
    double hw = 0, hh = 0;
    On(shape, [&] {
        hspd = 0;
        vspd = 0;
        been_in_view = true;
        hw = Value(sprite_width).Real() * 0.5;
        hh = Value(sprite_height).Real() * 0.5;
    });
    const double cx = vx + vw / 2, cy = vy + vh / 2;
    struct Case {
        const char* edge;
        double x, y, wantX, wantY;
    } cases[] = {
        {"right", vx + vw + hw + 1, cy, vx - hw, cy},
        {"left", vx - hw - 1, cy, vx + vw + hw, cy},
        {"bottom", cx, vy + vh + hh + 1, cx, vy - hh},
        {"top", cx, vy - hh - 1, cx, vy + vh + hh},
        {"inside", vx + vw + hw - 1, vy - hh + 1, vx + vw + hw - 1, vy - hh + 1},
    };
    for (const Case& c : cases) {
        On(shape, [&] {
            x_v = c.x;
            y_v = c.y;
            Update();
        });
        EXPECT_FLOAT_EQ(Read(shape, "x"), c.wantX) << c.edge;
        EXPECT_FLOAT_EQ(Read(shape, "y"), c.wantY) << c.edge;
    }

    ShaderRecorder draws({"draw_sprite_ext"});
    On(shape, [] { game::Object_obj_shapes_Draw_0(); });
    ASSERT_EQ(draws.Calls().size(), 2u);
    const std::vector<double>& shadow = draws.Calls()[0].values;
    const std::vector<double>& self = draws.Calls()[1].values;
    ASSERT_EQ(shadow.size(), 9u);
    ASSERT_EQ(self.size(), 9u);
    const double x = Read(shape, "x"), y = Read(shape, "y");
    EXPECT_EQ(shadow[0], game::spr_shapes.index);
    EXPECT_EQ(shadow[1], Number(shape, "iindex"));
    EXPECT_EQ(shadow[2], x + 4);
    EXPECT_EQ(shadow[3], y + 4);
    EXPECT_EQ(shadow[4], Number(shape, "xscale"));
    EXPECT_EQ(shadow[5], Number(shape, "yscale"));
    EXPECT_EQ(shadow[6], Number(shape, "rot")) << "image_angle keeps its default, 0";
    EXPECT_EQ(shadow[7], 0);
    EXPECT_EQ(shadow[8], 0.5);
    const std::vector<double> same(shadow.begin(), shadow.begin() + 7);
    EXPECT_EQ(std::vector<double>(self.begin(), self.begin() + 2), std::vector<double>(same.begin(), same.begin() + 2));
    EXPECT_EQ(self[2], x);
    EXPECT_EQ(self[3], y);
    EXPECT_EQ(std::vector<double>(self.begin() + 4, self.begin() + 7), std::vector<double>(same.begin() + 4, same.end()));
    EXPECT_EQ(self[7], 16777215) << "image_blend keeps its default, white";
    EXPECT_EQ(self[8], 1);
}

// Shapes bounce off each other's boxes: the box is what they collide by (a
// shape is drawn turned and scaled, so its outline at rest would be no
// truer). Two stars meeting only at the empty corners of their boxes still
// turn, on every step they overlap; parted, they drift on.
TEST_F(FrontEndTest, ShapesTurnTheirSidewaysDriftWhileTheirBoxesOverlap)
{
    ASSERT_TRUE(Shared());
    OnManager([] {
        cam_x_prev = Value(cam_x);
        cam_y_prev = Value(cam_y);
    });
    // Far from the view and the room's own field.
    CInstance* a = Make(game::obj_shapes, 9000, 9000);
    double right = 0, bottom = 0, left = 0, top = 0;
    On(a, [&] {
        hspd = 0.25;
        vspd = 0;
        right = Value(bbox_right_v).Real() - 9000;
        bottom = Value(bbox_bottom_v).Real() - 9000;
        left = Value(bbox_left_v).Real() - 9000;
        top = Value(bbox_top_v).Real() - 9000;
    });
    // The second's top-left corner on the first's bottom-right one, two
    // pixels in along each axis.
    CInstance* b = Make(game::obj_shapes, 9000 + right - left - 1, 9000 + bottom - top - 1);
    On(b, [] {
        hspd = 0;
        vspd = 0;
    });
    On(a, [] { Update(); });
    EXPECT_EQ(Number(a, "hspd"), -0.25) << "the boxes' corners overlap";
    On(a, [] { Update(); });
    EXPECT_EQ(Number(a, "hspd"), 0.25) << "still overlapping: it turns again";
    On(b, [] { x_v = Value(x_v) + 100; });
    On(a, [] { Update(); });
    EXPECT_EQ(Number(a, "hspd"), 0.25) << "parted";
}

TEST_F(FrontEndTest, TheWipeLiesDormantThenPlaysOnceAndHoldsItsLastFrame)
{
    ASSERT_TRUE(Shared());
    CInstance* wipe = Make(game::obj_slime_transition, 0, 0);
    ASSERT_NE(wipe, nullptr);
    EXPECT_EQ(Number(wipe, "death_state"), 4);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(Number(wipe, "iindex"), 0) << "a dormant wipe never moves";
    ShaderRecorder draws({"draw_sprite_ext"});
    ASSERT_TRUE(RunFrames(1));
    bool drawn = false;
    for (const auto& c : draws.Calls()) {
        if (c.values.size() > 8 && c.values[0] == game::spr_slime_transition.index) {
            drawn = true;
            EXPECT_EQ(c.values[1], 0);
            EXPECT_EQ(c.values[8], 0.9);
        }
    }
    EXPECT_TRUE(drawn);
    const double frames = 8, speed = 0.5;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first play" : "rewound and played again");
        On(wipe, [] { death_state = 0; });
        int updates = 0;
        while (Number(wipe, "anim_finished") == 0 && updates < 40) {
            ASSERT_TRUE(RunFrames(1));
            ++updates;
            if (Number(wipe, "anim_finished") == 0) {
                EXPECT_NEAR(Number(wipe, "iindex"), speed * updates, 1e-9);
            }
        }
        EXPECT_EQ(updates, frames / speed);
        EXPECT_EQ(Number(wipe, "iindex"), frames - speed);
        ASSERT_TRUE(RunFrames(4));
        EXPECT_EQ(Number(wipe, "iindex"), frames - speed) << "the last frame holds";
        On(wipe, [] {
            iindex = 0;
            anim_finished = false;
            death_state = 4;
        });
    }
}

TEST_F(FrontEndTest, AWipeFasterThanItsFramesHoldsItsLastFrameNotOneBeforeTheFirst)
{
    ASSERT_TRUE(Shared());
    CInstance* wipe = Make(game::obj_slime_transition, 0, 0);
    ASSERT_NE(wipe, nullptr);
    // A speed stored per second (15) is past the sprite's 8 frames.
    On(wipe, [] {
        ispeed = 15;
        death_state = 0;
    });
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Number(wipe, "anim_finished"), 1);
    EXPECT_EQ(Number(wipe, "iindex"), 7);
    On(wipe, [] {
        ispeed = 0.5;
        iindex = 0;
        anim_finished = false;
        death_state = 4;
    });
}

TEST_F(FrontEndTest, ADarkWipeDarkensStepByStepToGrey16)
{
    ASSERT_TRUE(Shared());
    CInstance* wipe = Make(game::obj_slime_transition, 0, 0);
    ASSERT_NE(wipe, nullptr);
    // A still animation, so it never finishes and never leaves the room.
    On(wipe, [] {
        dark = true;
        ispeed = 0;
        death_state = 0;
    });
    std::vector<double> red;
    for (int i = 0; i < 90; ++i) {
        ASSERT_TRUE(RunFrames(1));
        On(wipe, [&] { red.push_back(colour_get_red(iblend).Real()); });
    }
    const std::vector<double> first = {247, 240, 233, 226, 219, 212, 206};
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(red[i], first[i]) << "update " << i + 1;
    EXPECT_GT(red[84], 16);
    EXPECT_EQ(red[85], 16) << "update 86";
    EXPECT_EQ(red[89], 16);
    On(wipe, [] {
        dark = false;
        ispeed = 0.5;
        iindex = 0;
        iblend = 16777215;
        death_state = 4;
    });
}

TEST_F(FrontEndTest, TheLogoAndTheSlimePlaceThemselvesOutsideASequence)
{
    ASSERT_TRUE(Shared());
    CInstance* logo = Make(game::obj_logo, 0, 40);
    std::vector<double> xs;
    for (int i = 0; i < 23; ++i) {
        ASSERT_TRUE(RunFrames(1));
        xs.push_back(Read(logo, "x"));
    }
    for (int i = 0; i < 21; ++i) EXPECT_NEAR(xs[i], 9.0 * (i + 1), 1e-9) << "frame " << i + 1;
    EXPECT_NEAR(xs[21], 197.5, 0.05);
    EXPECT_NEAR(xs[22], 202.4, 0.05);
    EXPECT_EQ(Number(logo, "ox"), 0);
    CInstance* slime = Make(game::obj_slime_title, 0, 40);
    ASSERT_TRUE(RunFrames(60));
    EXPECT_NEAR(Read(slime, "x"), 210, 2);
    EXPECT_NEAR(Number(slime, "xscale"), 0.7, 0.05) << "the slime grows from 0.5 to its pulse";
}

TEST_F(FrontEndTest, TheTitleSlimeHidesWhileASettingsPageIsOpen)
{
    ASSERT_TRUE(Shared());
    Make(game::obj_slime_title, 100, 40);
    auto slime_draws = [&] {
        ShaderRecorder draws({"draw_sprite_ext"});
        EXPECT_TRUE(RunFrames(1));
        int n = 0;
        for (const auto& c : draws.Calls()) n += !c.values.empty() && c.values[0] == game::spr_slime_title.index;
        return n;
    };
    EXPECT_EQ(slime_draws(), 2) << "its shadow and itself";
    // A frame on the manager's menu stack is an open settings page.
    OnManager([] {
        if (!Value(settings_menu_stack).IsArray()) settings_menu_stack = ConstArray();
        array_push(settings_menu_stack, Struct({}));
    });
    EXPECT_EQ(slime_draws(), 0);
    OnManager([] { array_pop(settings_menu_stack); });
    EXPECT_EQ(slime_draws(), 2);
}

TEST_F(FrontEndTest, TheProfessorShowsWithWorldOneAndItsCompanionsWithWorldsTwoAndThree)
{
    ASSERT_TRUE(Shared());
    auto sprites_drawn = [&](int frames) {
        ShaderRecorder draws({"draw_sprite_ext"});
        EXPECT_TRUE(RunFrames(frames));
        std::vector<ShaderRecorder::Call> out = draws.Calls();
        return out;
    };
    auto count = [](const std::vector<ShaderRecorder::Call>& calls, int32_t sprite) {
        int n = 0;
        for (const auto& c : calls) n += !c.values.empty() && c.values[0] == sprite;
        return n;
    };
    CInstance* hidden = Make(game::obj_professor_arcade, 112, 140);
    EXPECT_EQ(Read(hidden, "visible"), 0) << "world 1 is not complete in a fresh save";
    EXPECT_EQ(count(sprites_drawn(1), game::spr_arcade_professor.index), 0);
    // Worlds 1 and 3 complete, the records put back after (kept in a
    // global, where the collector sees them).
    const std::vector<int> done = {1, 3};
    OnManager([&] {
        const Value save = static_get(game::SaveFile);
        const Value records = Value(save[active_slot])[level_data];
        kept_records = ConstArray();
        for (int w : done) {
            const Value boss = Value(Value(worlds)[w])[boss_level];
            array_push(kept_records, variable_struct_get(records, boss));
            variable_struct_set(records, boss, Struct({{completed, true}}));
        }
    });
    CInstance* shown = Make(game::obj_professor_arcade, 112, 140);
    EXPECT_EQ(Read(shown, "visible"), 1);
    const auto calls = sprites_drawn(32);
    EXPECT_EQ(count(calls, game::spr_arcade_kid.index), 0) << "world 2 is not complete";
    EXPECT_EQ(count(calls, game::spr_arcade_rob.index), 64) << "a shadow and the rob each Draw";
    for (const auto& c : calls) {
        if (c.values[0] != game::spr_arcade_rob.index) continue;
        EXPECT_TRUE((c.values[2] == 50 && c.values[3] == 82 && c.values[7] == 0 && c.values[8] == 0.5) ||
                    (c.values[2] == 48 && c.values[3] == 80 && c.values[7] == 0xFFFFFF && c.values[8] == 1));
    }
    EXPECT_EQ(Number(shown, "kid_i"), 0) << "a counter holds while its world is not complete";
    // The kid's counter: 0.25 a Draw over 8 frames, back to 0 at the 32nd.
    OnManager([&] {
        const Value save = static_get(game::SaveFile);
        const Value records = Value(save[active_slot])[level_data];
        const Value boss = Value(Value(worlds)[2])[boss_level];
        array_push(kept_records, variable_struct_get(records, boss));
        variable_struct_set(records, boss, Struct({{completed, true}}));
    });
    std::vector<double> kid;
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(RunFrames(1));
        kid.push_back(Number(shown, "kid_i"));
    }
    EXPECT_EQ(kid[0], 0.25);
    EXPECT_EQ(kid[30], 7.75);
    EXPECT_EQ(kid[31], 0);
    OnManager([&] {
        const Value save = static_get(game::SaveFile);
        const Value records = Value(save[active_slot])[level_data];
        const std::vector<int> all = {1, 3, 2};
        for (size_t i = 0; i < all.size(); ++i) {
            const Value boss = Value(Value(worlds)[all[i]])[boss_level];
            const Value was = Value(kept_records)[static_cast<int32_t>(i)];
            if (was.IsUndefined()) {
                variable_struct_remove(records, boss);
            } else {
                variable_struct_set(records, boss, was);
            }
        }
        kept_records = undefined;
    });
    // The ever-present arcade character: its shadow, then itself.
    Make(game::obj_grunfus_arcade, 224, 140);
    int shadow = 0, body = 0;
    for (const auto& c : sprites_drawn(1)) {
        if (c.values.size() < 9 || c.values[0] != game::spr_arcade_grunfus.index) continue;
        if (c.values[7] == 0 && c.values[8] == 0.5 && c.values[2] == 226 && c.values[3] == 142) ++shadow;
        if (c.values[7] == 0xFFFFFF && c.values[8] == 1 && c.values[2] == 224 && c.values[3] == 140) ++body;
    }
    EXPECT_EQ(shadow, 1);
    EXPECT_EQ(body, 1);
}

// On the title sequence's track the logo waits 260 px right of its place
// until the playhead reaches 665, then springs in; hidden and shown again
// it arms and slides in anew.
TEST_F(FrontEndTest, TheLogoInTheTitleSequenceSlidesInFromTheReleaseHeadAndAgainWhenShownAnew)
{
    ASSERT_TRUE(Shared());
    Value scene;
    OnManager([&] {
        const Value layer = layer_create(-500, "front_end_test_scene"_s);
        scene = layer_sequence_get_instance(layer_sequence_create(layer, 0, 0, game::seq_title));
        scene[headPosition] = 655;
    });
    ASSERT_TRUE(RunFrames(2));
    CInstance* logo = nullptr;
    for (CInstance* i : Instances("obj_logo")) {
        On(i, [&] {
            if (Value(in_sequence).Truth()) logo = i;
        });
    }
    ASSERT_NE(logo, nullptr) << "the sequence's logo track made its instance";
    // The playhead moves on by the game's clock, in real time however fast
    // the frames run, so the wait is by the clock; the logo is followed
    // until it has sprung for 20 frames.
    std::vector<double> ox_seen, heads;
    size_t first = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((first == 0 || ox_seen.size() < first + 20) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(RunFrames(1));
        ox_seen.push_back(Number(logo, "ox"));
        OnManager([&] { heads.push_back(Value(scene[headPosition]).Real()); });
        if (first == 0 && ox_seen.back() != 260) first = ox_seen.size() - 1;
    }
    ASSERT_GT(first, 0u) << "it waits at the full offset while visible before the release head";
    ASSERT_GE(ox_seen.size(), first + 20);
    EXPECT_TRUE(Read(logo, "visible") != 0);
    for (size_t k = 0; k + 1 < first; ++k) EXPECT_LT(heads[k], 666) << "held at 260 past the release head";
    EXPECT_GE(heads[first], 665);
    const double slide[] = {238,    216,    194,    172,   150,    128,   106,  84,    62,    40,
                            18,     -3.9,   -19.15, -24.85, -21.67, -12.78, -2.28, 6.28, 10.81, 10.97};
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(ox_seen[first + k], slide[k], 0.005) << "frame " << k + 1;
    // Its update while hidden arms it again at the full offset; the first
    // update shown anew, the head being past the release, starts the slide.
    On(logo, [] {
        visible = false;
        logo_update();
        logo_update();
    });
    EXPECT_EQ(Number(logo, "ox"), 260);
    EXPECT_EQ(Number(logo, "ohspd"), 0);
    On(logo, [] {
        visible = true;
        logo_update();
    });
    EXPECT_NEAR(Number(logo, "ox"), 238, 1e-9);
    OnManager([] { layer_destroy("front_end_test_scene"_s); });
}

// The front-end rooms' spawner code: 13 columns by 3 rows, a camera height
// down, so the whole grid starts below the view and rises into it; the
// shapes drift unwrapped until their boxes touch the view.
TEST_F(FrontEndTest, TheTitleGridOfThirteenByThreeStartsBelowTheViewAndRises)
{
    ASSERT_TRUE(Shared());
    OnManager([] {
        cam_x = 0;
        cam_y = 0;
        cam_w = 640;
        cam_h = 360;
        cam_x_prev = 0;
        cam_y_prev = 0;
    });
    const auto before = Shapes();
    CInstance* spawner = Make(game::obj_shape_spawner, 0, 0);
    On(spawner, [] {
        game::RoomCC_rm_title_0_PreCreate();
        Spawn();
    });
    EXPECT_EQ(Number(spawner, "y_offset"), 360);
    std::vector<CInstance*> made;
    for (CInstance* s : Instances("obj_shapes")) {
        if (before.count(s) == 0) made.push_back(s);
    }
    ASSERT_EQ(made.size(), 39u);
    double vy = 0, vb = 0;
    OnManager([&] {
        const Value cam = view_camera[0];
        vy = camera_get_view_y(cam).Real();
        vb = vy + camera_get_view_height(cam).Real();
    });
    std::vector<double> y0, rise;
    for (size_t k = 0; k < made.size(); ++k) {
        SCOPED_TRACE(k);
        const double i = double(k % 13), j = double(k / 13);
        const double px = Read(made[k], "x"), py = Read(made[k], "y");
        EXPECT_GE(px, 640 / 13.0 * i);
        EXPECT_LT(px, 640 / 13.0 * (i + 1));
        EXPECT_GE(py, 360 + 120 * j);
        EXPECT_LT(py, 360 + 120 * (j + 1));
        y0.push_back(py);
        rise.push_back(Number(made[k], "vspd"));
    }
    // Ten updates with the camera still.
    for (CInstance* s : made) {
        On(s, [] {
            for (int k = 0; k < 10; ++k) Update();
        });
    }
    int unseen = 0;
    for (size_t k = 0; k < made.size(); ++k) {
        SCOPED_TRACE(k);
        double top = 0;
        On(made[k], [&] { top = Value(bbox_top_v).Real(); });
        if (top > vb) {
            ++unseen;
            EXPECT_EQ(Number(made[k], "been_in_view"), 0);
            // Rising at its own speed, never wrapped to the top of the view.
            EXPECT_NEAR(Read(made[k], "y"), y0[k] + 10 * rise[k], 1e-3);
        }
    }
    EXPECT_GE(unseen, 26) << "the two lower rows are far below the view";
    // A shape lifted so its box reaches the view's bottom edge is seen on
    // its next update and wraps from then on.
    CInstance* lifted = made.front();
    On(lifted, [&] {
        vspd = 0;
        hspd = 0;
        y_v = Value(y_v) - (Value(bbox_top_v).Real() - vb) - 1;
        Update();
    });
    EXPECT_EQ(Number(lifted, "been_in_view"), 1);
    EXPECT_GT(vb, vy);
}

TEST_F(FrontEndTest, TheShootEmUpSpawnerKeepsItsFieldsAndUpdatesToNoEffect)
{
    ASSERT_TRUE(Shared());
    CInstance* s = Make(game::obj_shmup_spawner, 0, 0);
    EXPECT_EQ(Number(s, "regular_distance"), 7);
    EXPECT_EQ(Number(s, "power_bounce_distance"), 8);
    EXPECT_EQ(Number(s, "is_active"), 1);
    EXPECT_EQ(Number(s, "timr"), 0);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Number(s, "timr"), 0);
}

// Kept last in this file: it leaves the title room and comes back. A dark
// wipe that finishes outside the level-clear room takes the game there; in
// it, the room's spawner lays its grid and goes, and so does the wipe.
TEST_F(FrontEndTest, AFinishedDarkWipeGoesToTheLevelClearRoomWhereItsSpawnerSpawnsAndGoes)
{
    ASSERT_TRUE(Shared());
    CInstance* wipe = Make(game::obj_slime_transition, 0, 0);
    ASSERT_NE(wipe, nullptr);
    On(wipe, [] {
        dark = true;
        death_state = 0;
    });
    for (int n = 0; n < 40 && CurrentRoomName() == "rm_title"; ++n) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "rm_lvl_clear");
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Instances("obj_shape_spawner").empty()) << "the room's spawner went once it had spawned";
    EXPECT_TRUE(Instances("obj_slime_transition").empty()) << "the wipe went with it";
    const auto shapes = Instances("obj_shapes");
    EXPECT_EQ(shapes.size(), 39u) << "the room's 13 by 3 grid";
    double vb = 0;
    OnManager([&] {
        const Value cam = view_camera[0];
        vb = camera_get_view_y(cam).Real() + camera_get_view_height(cam).Real();
    });
    for (CInstance* s : shapes) EXPECT_GT(Read(s, "y"), vb - 2) << "laid below the view";
    // Back in the suite's room, emptied as the suite keeps it.
    OnManager([] { room_goto(game::rm_title); });
    for (int n = 0; n < 10 && CurrentRoomName() != "rm_title"; ++n) ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(EmptyTitleRoom());
}

} // namespace

} // namespace front_end_test

} // namespace minigame_test
