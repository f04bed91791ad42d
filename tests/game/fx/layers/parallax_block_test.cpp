// The parallax block's slide against a python3 model on scripted camera
// paths (the block, what it took along, what it carried and pushed, frame
// by frame), its Begin Step, and its Draw through a recording fake of the
// draw built-ins: the tiles of each shape and variant, the shadow rule, the
// bump offset, the travel guide and the draw state it leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/fx/layers/LayersGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace layers_test {

namespace block_test {

using namespace kit;
using game_test::ShaderRecorder;

Var cam_factor{"cam_factor"}, cam_v_factor{"cam_v_factor"}, move_func{"move_func"}, attached{"attached"},
    x_last{"x_last"}, y_last{"y_last"}, pause_frames{"pause_frames"}, bump_ox{"bump_ox"}, bump_oy{"bump_oy"},
    nxt_col{"nxt_col"}, glint_off{"glint_off"}, my_hurtbox{"my_hurtbox"}, my_solid{"my_solid"},
    always_update_cbs{"always_update_cbs"}, depth{"depth"};
Var x{"x"}, y{"y"}, xstart{"xstart"}, ystart{"ystart"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    image_index{"image_index"}, mask_index{"mask_index"}, sprite_index{"sprite_index"}, room_width{"room_width"};
GlobalVar hitbox_visible{"hitbox_visible"};
Builtin array_length{"array_length"}, draw_get_colour{"draw_get_colour"}, draw_get_alpha{"draw_get_alpha"},
    gpu_get_blendmode{"gpu_get_blendmode"}, gpu_get_fog{"gpu_get_fog"}, gpu_get_zfunc{"gpu_get_zfunc"},
    shader_current{"shader_current"}, instance_destroy{"instance_destroy"};

struct Thing {
    const char* kind; // ride, mover, wall, owp
    double x, y, w, h;
};

struct Scene {
    const char* name;
    double bx, by, bw, bh, f, vf;
    std::vector<Thing> things;
    // Camera centres, one a frame.
    std::vector<std::pair<double, double>> path;
};

constexpr double kW = 320, kH = 180;

std::string Json(const Scene& s)
{
    std::ostringstream o;
    o.precision(17);
    o << "{\"cam\": [" << kW << ", " << kH << "], \"block\": [" << s.bx << ", " << s.by << ", " << s.bw << ", "
      << s.bh << ", " << s.f << ", " << s.vf << "], \"things\": [";
    for (size_t i = 0; i < s.things.size(); ++i) {
        const Thing& t = s.things[i];
        o << (i ? ", " : "") << "[\"" << t.kind << "\", " << t.x << ", " << t.y << ", " << t.w << ", " << t.h << "]";
    }
    o << "], \"path\": [";
    for (size_t i = 0; i < s.path.size(); ++i) {
        o << (i ? ", " : "") << "[" << s.path[i].first - kW / 2 << ", " << s.path[i].second - kH / 2 << "]";
    }
    o << "]}";
    return o.str();
}

std::vector<std::vector<double>> Lines(const std::string& text)
{
    std::vector<std::vector<double>> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        std::vector<double> v;
        for (double d; words >> d;) v.push_back(d);
        out.push_back(v);
    }
    return out;
}

// Camera centres from c stepping by (sx, sy), n frames.
void Walk(std::vector<std::pair<double, double>>& path, double sx, double sy, int n)
{
    for (int i = 0; i < n; ++i) path.emplace_back(path.back().first + sx, path.back().second + sy);
}

constexpr double S = -3000; // the stage's height, far above the title room

std::vector<Scene> Scenes()
{
    std::vector<Scene> scenes;
    {
        // Taken along: an onion on top (and one far off, never taken); a
        // player on top carried; one sunk 10 px into the block not carried
        // but pushed; then a camera jump moves only the block and its
        // onion, and the way back.
        Scene s{"riders", 1000, S, 64, 16, 1.3, 1, {}, {{1000, S}}};
        s.things = {{"ride", 1020, S - 8, 16, 16},
                    {"ride", 1300, S - 8, 16, 16},
                    {"mover", 1048, S - 8, 16, 16},
                    {"mover", 1008, S + 2, 16, 16}};
        Walk(s.path, 0, 0, 1);
        Walk(s.path, 20, 0, 6);
        Walk(s.path, 100, 0, 1);
        Walk(s.path, -20, 0, 4);
        scenes.push_back(s);
    }
    {
        // Steps of exactly 24 px carry the player; 24.001 jumps.
        Scene s{"step24", 1000, S, 64, 16, 1.5, 1, {}, {{1000, S}}};
        s.things = {{"ride", 1010, S - 8, 16, 16}, {"mover", 1030, S - 8, 16, 16}};
        Walk(s.path, 48, 0, 2);
        Walk(s.path, 48.002, 0, 1);
        Walk(s.path, 0, 0, 1);
        Walk(s.path, -48, 0, 1);
        scenes.push_back(s);
    }
    {
        // The same vertically: the block rises and sinks with its riders.
        Scene s{"vertical", 1000, S, 64, 16, 1, 1.5, {}, {{1032, S}}};
        s.things = {{"ride", 1010, S - 8, 16, 16}, {"mover", 1040, S - 8, 16, 16}};
        Walk(s.path, 0, 8, 2);
        Walk(s.path, 0, 48, 1);
        Walk(s.path, 0, 48.002, 1);
        Walk(s.path, 0, -8, 3);
        scenes.push_back(s);
    }
    {
        // A carried player that would enter a wall is put back while the
        // block slides on under it; one carried into a one-way platform
        // is not.
        Scene s{"wall_and_owp", 1000, S, 64, 16, 1.3, 1, {}, {{1000, S}}};
        s.things = {{"mover", 1010, S - 8, 16, 16},
                    {"wall", 990, S - 8, 16, 16},
                    {"ride", 1050, S - 8, 16, 16}};
        Walk(s.path, 20, 0, 5);
        scenes.push_back(s);
        Scene o{"owp", 1000, S, 64, 16, 1.3, 1, {}, {{1000, S}}};
        o.things = {{"mover", 1010, S - 8, 16, 16}, {"owp", 990, S - 8, 16, 16}};
        Walk(o.path, 20, 0, 5);
        scenes.push_back(o);
    }
    {
        // A player beside the block is pushed until a wall stops it; from
        // then on the block (and its onion) give up each step.
        Scene s{"blocked_push", 1000, S, 64, 16, 1.3, 1, {}, {{1000, S}}};
        s.things = {{"mover", 992, S + 8, 16, 16}, {"wall", 962, S + 8, 16, 16}, {"ride", 1030, S - 8, 16, 16}};
        Walk(s.path, 20, 0, 5);
        Walk(s.path, -20, 0, 2);
        scenes.push_back(s);
    }
    return scenes;
}

} // namespace block_test

CInstance* LayersTest::Block(double bx, double by, double bw, double bh, double f, double vf)
{
    using namespace block_test;
    return Place(game::obj_parallax_block, bx, by,
                 {{&cam_factor, f}, {&cam_v_factor, vf}, {&image_xscale, bw / 16}, {&image_yscale, bh / 16}});
}

CInstance* LayersTest::Make(const block_test::Thing& t)
{
    using namespace block_test;
    CInstance* made = nullptr;
    const std::string kind = t.kind;
    if (kind == "ride") {
        made = Place(game::obj_onion, t.x, t.y);
    } else if (kind == "mover") {
        made = Place(game::obj_tumbo, t.x, t.y);
    } else {
        made = Place(kind == "wall" ? Value(game::obj_solid) : Value(game::obj_owp), t.x, t.y,
                     {{&image_xscale, t.w / 16}, {&image_yscale, t.h / 16}});
    }
    if (made != nullptr && (kind == "ride" || kind == "mover")) {
        On(made, [&] {
            mask_index = game::spr_solid;
            x = t.x;
            y = t.y;
        });
    }
    return made;
}

void LayersTest::Frame(CInstance* block, double cx, double cy)
{
    using namespace block_test;
    Camera(cx - kW / 2, cy - kH / 2, kW, kH);
    On(block, [&] { move_func(); });
}

namespace block_test {

TEST_F(LayersTest, SlidesCarriesAndPushesAsTheModelDoesOnEveryPath)
{
    for (const Scene& s : Scenes()) {
        SCOPED_TRACE(s.name);
        CInstance* block = Block(s.bx, s.by, s.bw, s.bh, s.f, s.vf);
        ASSERT_NE(block, nullptr);
        std::vector<CInstance*> tracked;
        std::vector<CInstance*> made;
        for (const Thing& t : s.things) {
            CInstance* i = Make(t);
            ASSERT_NE(i, nullptr) << t.kind;
            made.push_back(i);
            const std::string kind = t.kind;
            if (kind == "ride" || kind == "mover") tracked.push_back(i);
        }
        const auto model = Lines(RunLayersModel("parallax_block_model.py", {Json(s)}));
        ASSERT_EQ(model.size(), s.path.size());
        for (size_t f = 0; f < s.path.size(); ++f) {
            Frame(block, s.path[f].first, s.path[f].second);
            std::vector<double> got = {Num(block, x), Num(block, y)};
            for (CInstance* i : tracked) {
                got.push_back(Num(i, x));
                got.push_back(Num(i, y));
            }
            ASSERT_EQ(got.size(), model[f].size());
            for (size_t k = 0; k < got.size(); ++k) {
                EXPECT_NEAR(got[k], model[f][k], 1e-3) << "frame " << f << " value " << k;
            }
        }
        OnManager([&] {
            for (CInstance* i : made) instance_destroy(Ref(i));
            instance_destroy(Ref(block));
        });
    }
}

TEST_F(LayersTest, TakesAlongOnFirstMoveEvenStandingStillAndMovesCompanionsAndStarts)
{
    CInstance* block = Block(1000, S, 64, 16, 1.3, 1);
    CInstance* onion = Place(game::obj_onion_bonus, 1020, S - 8);
    CInstance* box = Place(game::obj_deco_prop, 5000, S);
    CInstance* solid = Place(game::obj_deco_prop, 5100, S);
    ASSERT_TRUE(block && onion && box && solid);
    On(onion, [&] {
        mask_index = game::spr_solid;
        my_hurtbox = Ref(box);
        my_solid = Ref(solid);
    });
    Frame(block, 1000, S); // standing still: nothing moves
    double n = 0;
    On(block, [&] { n = array_length(attached).Real(); });
    EXPECT_EQ(n, 1) << "filled on the first move, still or not";
    Frame(block, 1020, S); // -6
    EXPECT_NEAR(Num(onion, x), 1014, 1e-4);
    EXPECT_NEAR(Num(onion, xstart), 1014, 1e-4) << "its start travels with it";
    EXPECT_NEAR(Num(box, x), 4994, 1e-4);
    EXPECT_NEAR(Num(solid, x), 5094, 1e-4);
    // A companion gone, then the rider gone: skipped, no error.
    OnManager([&] { instance_destroy(Ref(box)); });
    Frame(block, 1040, S);
    EXPECT_NEAR(Num(onion, x), 1008, 1e-4);
    OnManager([&] { instance_destroy(Ref(onion)); });
    Frame(block, 1060, S);
    EXPECT_NEAR(Num(block, x), 982, 1e-3);
}

TEST_F(LayersTest, BeginStepQueuesTheMoveAndSnapshotsUnlessPaused)
{
    CInstance* block = Block(1000, S, 16, 16, 1, 1);
    ASSERT_NE(block, nullptr);
    double before = 0, after = 0;
    OnManager([&] { before = array_length(always_update_cbs).Real(); });
    On(block, [&] {
        x = 1010;
        game::Object_obj_parallax_block_Step_1();
    });
    OnManager([&] { after = array_length(always_update_cbs).Real(); });
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(Num(block, x_last), 1010);
    On(block, [&] {
        pause_frames = 2;
        x = 1020;
        game::Object_obj_parallax_block_Step_1();
    });
    EXPECT_EQ(Num(block, x_last), 1010) << "held while paused";
    // With both factors 1 at its start, the block never moves.
    On(block, [&] { x = 1000; });
    Frame(block, 4000, S + 500);
    EXPECT_EQ(Num(block, x), 1000);
    EXPECT_EQ(Num(block, y), S);
}

// ---- drawing --------------------------------------------------------------------------------

const std::vector<std::string> kDrawBuiltins = {"draw_tile",  "draw_rectangle", "draw_set_alpha", "draw_set_colour",
                                                "shader_set", "shader_reset",   "draw_line"};

} // namespace block_test

std::vector<game_test::ShaderRecorder::Call> LayersTest::DrawBlock(CInstance* block)
{
    using namespace block_test;
    ShaderRecorder rec(kDrawBuiltins);
    On(block, [] { game::Object_obj_parallax_block_Draw_0(); });
    ExpectRestored();
    return rec.Calls();
}

void LayersTest::ExpectRestored()
{
    using namespace block_test;
    OnManager([&] {
        EXPECT_EQ(draw_get_colour().Real(), 0xFFFFFF);
        EXPECT_EQ(draw_get_alpha().Real(), 1);
        EXPECT_EQ(gpu_get_blendmode().Real(), 0);
        EXPECT_FALSE(Value(gpu_get_fog()[0]).Truth());
        EXPECT_EQ(gpu_get_zfunc().Real(), 4);
        EXPECT_EQ(shader_current().Real(), -1);
    });
}

namespace block_test {

std::vector<std::vector<double>> Of(const std::vector<ShaderRecorder::Call>& calls, const char* b)
{
    std::vector<std::vector<double>> out;
    for (const auto& c : calls) {
        if (c.builtin == b) out.push_back(c.values);
    }
    return out;
}

TEST_F(LayersTest, DrawsTheTilesOfEachShapeAndVariant)
{
    const struct {
        const char* name;
        double w, h, index;
        std::vector<double> tiles;
        int columns;
    } cases[] = {
        {"lone", 16, 16, 0, {314}, 1},
        {"4x1 variant 1", 64, 16, 1, {272, 273, 273, 274}, 4},
        {"1x3 variant 3", 16, 48, 3, {261, 262, 282}, 1},
        {"3x3 variant 0", 48, 48, 0, {507, 508, 509, 531, 532, 533, 555, 556, 557}, 3},
        {"3x3 variant 1", 48, 48, 1, {510, 511, 512, 534, 535, 536, 558, 559, 560}, 3},
        // The drawing counts a box's width as bbox_right + 1 - bbox_left;
        // the engine's box of a sprite scaled to n px ends n px right of
        // its left edge, so n - 1 px make a box of n by that count: 1.5
        // and 2.5 columns, both rounded to 2.
        {"24 wide", 23, 16, 0, {240, 242}, 2},
        {"40 wide", 39, 16, 0, {240, 242}, 2},
        {"8 wide", 8, 16, 0, {314}, 1},
        {"image_index 6.7", 16, 16, 6.7, {301}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* block = Block(2000, S, c.w, c.h, 1, 1);
        ASSERT_NE(block, nullptr);
        On(block, [&] { image_index = c.index; });
        const auto calls = DrawBlock(block);
        const auto tiles = Of(calls, "draw_tile");
        ASSERT_EQ(tiles.size(), c.tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            ASSERT_EQ(tiles[i].size(), 5u);
            EXPECT_EQ(tiles[i][0], 2) << "tile set 2";
            EXPECT_EQ(tiles[i][1], c.tiles[i]) << "tile " << i;
            EXPECT_EQ(tiles[i][3], 2000 + static_cast<double>(i % c.columns) * 16) << "tile " << i;
            EXPECT_EQ(tiles[i][4], S + static_cast<double>(i / c.columns) * 16) << "tile " << i;
        }
        // Through the glint shader, reset after the tiles.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().builtin, "shader_set");
        EXPECT_EQ(calls.back().builtin, "shader_reset");
        EXPECT_TRUE(Of(calls, "draw_rectangle").empty()) << "no shadow at factor 1";
        OnManager([&] { instance_destroy(Ref(block)); });
    }
}

TEST_F(LayersTest, ShadowsOnlyInFrontAndTheBumpMovesTilesAndShadowButNotTheGuide)
{
    const struct {
        double f, vf;
        bool shadow;
    } rules[] = {{1.3, 1, true}, {1, 0.8, false}, {1, 1.2, true}, {1, 1, false}, {0.7, 0.7, false}};
    for (const auto& r : rules) {
        SCOPED_TRACE(testing::Message() << r.f << " " << r.vf);
        CInstance* block = Block(2000, S, 32, 16, r.f, r.vf);
        ASSERT_NE(block, nullptr);
        const auto calls = DrawBlock(block);
        const auto rects = Of(calls, "draw_rectangle");
        ASSERT_EQ(rects.size(), r.shadow ? 1u : 0u);
        if (r.shadow) {
            EXPECT_EQ(rects[0], (std::vector<double>{2003, S + 3, 2034, S + 18, 0}));
            // Black at 0.4 before it, white at 1 after, before any tile.
            std::vector<std::string> order;
            for (const auto& c : calls) order.push_back(c.builtin);
            ASSERT_GE(order.size(), 6u);
            EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
                      (std::vector<std::string>{"draw_set_alpha", "draw_set_colour", "draw_rectangle",
                                                "draw_set_alpha", "draw_set_colour"}));
            EXPECT_EQ(calls[0].values[0], 0.4);
            EXPECT_EQ(calls[1].values[0], 0);
        }
        OnManager([&] { instance_destroy(Ref(block)); });
    }

    // Bumped by (2, -3) with the guide on: tiles and shadow move, the guide
    // stays on the start position; the guide's line spans the block's
    // travel over the room.
    Camera(1800, S - 90, kW, kH);
    CInstance* block = Block(2000, S, 32, 16, 1.3, 1);
    ASSERT_NE(block, nullptr);
    On(block, [&] {
        bump_ox = 2;
        bump_oy = -3;
        x = 2010;
    });
    double rw = 0;
    OnManager([&] {
        hitbox_visible = true;
        rw = Value(room_width).Real();
    });
    const auto calls = DrawBlock(block);
    OnManager([&] { hitbox_visible = false; });
    const auto tiles = Of(calls, "draw_tile");
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0][3], 2012);
    EXPECT_EQ(tiles[0][4], S - 3);
    const auto rects = Of(calls, "draw_rectangle");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (std::vector<double>{2015, S, 2046, S + 15, 0}));
    // The outline at the start position: the box moved back by x - xstart.
    EXPECT_EQ(rects[1][0], 2000);
    EXPECT_EQ(rects[1][1], S);
    EXPECT_EQ(rects[1][4], 1) << "an outline";
    const auto lines = Of(calls, "draw_line");
    ASSERT_EQ(lines.size(), 1u);
    const double half = kW / 2;
    EXPECT_NEAR(lines[0][0], 2000 + (1 - 1.3) * (half - 2000), 1e-3);
    EXPECT_NEAR(lines[0][2], 2000 + (1 - 1.3) * (rw - half - 2000), 1e-3);
    EXPECT_EQ(lines[0][1], S);
}

} // namespace block_test

} // namespace layers_test
