// The Draw event: nothing before the mesh exists, the bump pass alone
// (old tiles for the first half of a bump, new ones after, displaced along
// the bump), the mesh pass with its uniforms and world matrix, with and
// without a glint buffer, an invisible layer, and the state it leaves.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/fx/TwinkleNames.h"
#include "tests/game/level/reactive_draw/ReactiveDrawGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/game/support/SurfaceBytes.h"

namespace reactive_draw_test {
namespace draw_cases {

using namespace kit;
using game::twinkle::glint_buf;

const Var bake{"bake"}, asm_mk{"asm_mk"}, bumps{"bumps"}, t{"t"}, dx{"dx"}, dy{"dy"}, cells{"cells"}, tm{"tm"},
    asm_on{"asm"}, asm_vx{"asm_vx"}, asm_vy{"asm_vy"}, asm_near{"asm_near"}, asm_far{"asm_far"}, asm_max{"asm_max"},
    asm_unit{"asm_unit"};
const Builtin shader_get_uniform{"shader_get_uniform"}, shader_current{"shader_current"}, matrix_get{"matrix_get"},
    layer_set_visible{"layer_set_visible"}, tilemap_x{"tilemap_x"}, surface_create{"surface_create"},
    surface_free{"surface_free"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, draw_clear_alpha{"draw_clear_alpha"}, shader_set{"shader_set"},
    shader_reset{"shader_reset"}, shader_set_uniform_f{"shader_set_uniform_f"}, gpu_set_texfilter{"gpu_set_texfilter"},
    gpu_get_texfilter{"gpu_get_texfilter"};

using Call = game_test::ShaderRecorder::Call;

class DrawTest : public ReactiveDrawGame {
protected:
    // Draws the instance once with the recorder on; the calls it saw.
    std::vector<Call> Draw(CInstance* layer)
    {
        game_test::ShaderRecorder recorder({"shader_set", "shader_reset", "shader_set_uniform_f", "vertex_submit",
                                            "matrix_set", "draw_tile"});
        EXPECT_EQ(DrawOn(layer, [] { game::Object_obj_block_react_Draw_0(); }), "");
        // The state the event leaves: no shader, the identity world matrix.
        RunOn(layer, [] {
            EXPECT_EQ(shader_current().Real(), -1);
            const Value m = matrix_get(2);
            for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(m[i].get().Real(), i % 5 == 0 ? 1 : 0) << i;
        });
        return recorder.Calls();
    }
    static std::vector<Call> Only(const std::vector<Call>& calls, const std::string& builtin)
    {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.builtin == builtin) out.push_back(c);
        }
        return out;
    }
    // The values given to a uniform of shader 26, by its name.
    std::vector<std::vector<double>> UniformValues(const std::vector<Call>& calls, const char* name)
    {
        int64_t handle = -2;
        RunOn(nullptr, [&] { handle = shader_get_uniform(game::shd_reactive_tiles, Value::String(name)).Int64(); });
        std::vector<std::vector<double>> out;
        for (const Call& c : calls) {
            if (c.IsUniform() && c.shader == 26 && c.handle == handle) out.push_back(c.values);
        }
        return out;
    }
    // One bump record of two cells of the "tiny" layer.
    void SetBump(CInstance* layer, double frames, double x, double y)
    {
        RunOn(layer, [&] {
            bumps = Array(Struct({{t, frames},
                                  {dx, x},
                                  {dy, y},
                                  {cells, Array(ConstArray(0, 0, 1, 7), ConstArray(2, 0, 25, 31))}}));
        });
    }
};

TEST_F(DrawTest, NothingBeforeTheMeshIsBuilt)
{
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)}});
    EXPECT_TRUE(Draw(layer).empty());
}

// The offsets of a bump of 2 pixels over 10 frames, by frame.
const double kOffsets[] = {0, 1, 1, 2, 2, 2, 2, 2, 1, 1, 0};

TEST_F(DrawTest, BumpedTilesAloneOldThenNew)
{
    CInstance* layer = MakeReactive("tiny");
    double tx = 0;
    RunOn(layer, [&] {
        tilemap_x(tm, 40);
        tx = 40;
    });
    struct Case {
        double frames, dx, dy;
    };
    const Case cases[] = {{4, 1, 0}, {5, 0, -1}, {3, 0, 0}, {9, -1, 0}};
    for (const Case& c : cases) {
        SetBump(layer, c.frames, c.dx, c.dy);
        const std::vector<Call> calls = Draw(layer);
        const std::vector<Call> tiles = Only(calls, "draw_tile");
        ASSERT_EQ(tiles.size(), 2u) << c.frames;
        const double o = kOffsets[static_cast<int>(c.frames)];
        const bool after = c.frames * 2 >= 10;
        EXPECT_EQ(tiles[0].values[1], after ? 7 : 1) << c.frames;
        EXPECT_EQ(tiles[1].values[1], after ? 31 : 25) << c.frames;
        EXPECT_EQ(tiles[0].values[3], tx + c.dx * o) << c.frames;
        EXPECT_EQ(tiles[0].values[4], c.dy * o) << c.frames;
        EXPECT_EQ(tiles[1].values[3], tx + c.dx * o + 32) << c.frames;
        // The tiles draw through the glint shader, the mesh pass is skipped.
        EXPECT_EQ(tiles[0].shader, game::shd_glint.index);
        EXPECT_TRUE(Only(calls, "vertex_submit").empty());
        EXPECT_TRUE(UniformValues(calls, "u_asm").empty());
    }
    RunOn(layer, [&] { tilemap_x(tm, 0); });
}

TEST_F(DrawTest, MeshPassSetsItsUniformsAndDepth)
{
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)},
                                             {&asm_near, Value(64)},
                                             {&asm_far, Value(180)},
                                             {&asm_max, Value(16)},
                                             {&asm_unit, Value(2)}});
    ASSERT_EQ(RunOn(layer, [&] {
                  tilemap_x(tm, 16);
                  bake();
                  asm_mk();
                  asm_vx = 100;
                  asm_vy = 50;
              }),
              "");
    for (bool glint : {true, false}) {
        Value saved;
        if (!glint) {
            RunOn(nullptr, [&] {
                saved = glint_buf;
                glint_buf = -1;
            });
        }
        const std::vector<Call> calls = Draw(layer);
        if (!glint) RunOn(nullptr, [&] { glint_buf = saved; });
        // The glint set-up gives "u_org" the room's origin first; the mesh
        // pass makes it the tilemap's corner.
        const std::vector<std::vector<double>> origins = UniformValues(calls, "u_org");
        ASSERT_FALSE(origins.empty()) << glint;
        EXPECT_EQ(origins.back(), (std::vector<double>{16, 0})) << glint;
        EXPECT_EQ(UniformValues(calls, "u_asmv"), (std::vector<std::vector<double>>{{100, 50}})) << glint;
        EXPECT_EQ(UniformValues(calls, "u_asm"), (std::vector<std::vector<double>>{{64, 180, 16, 2}})) << glint;
        const std::vector<Call> submits = Only(calls, "vertex_submit");
        ASSERT_EQ(submits.size(), 1u) << glint;
        EXPECT_EQ(submits[0].shader, game::shd_reactive_tiles.index);
        EXPECT_EQ(submits[0].values[1], 4);
        EXPECT_EQ(Only(calls, "matrix_set").size(), 2u);
        EXPECT_TRUE(Only(calls, "draw_tile").empty());
        // Without a glint buffer only the event sets the shader, and no
        // glint uniform is set.
        size_t others = 0;
        for (const Call& c : calls) others += c.IsUniform() ? 1 : 0;
        if (!glint) EXPECT_EQ(others, 3u);
        else EXPECT_GT(others, 3u);
    }
    RunOn(layer, [&] {
        const Value world = matrix_get(2);
        EXPECT_EQ(world[14].get().Real(), 0) << "identity again";
        tilemap_x(tm, 0);
    });
}

TEST_F(DrawTest, MeshShowsEachTileInItsCell)
{
    // Far from the focus point nothing comes apart: the islands sit as built.
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)}, {&asm_near, Value(5000)}, {&asm_far, Value(6000)}});
    std::string pixels;
    ASSERT_EQ(DrawOn(layer, [&] {
                  bake();
                  asm_mk();
                  const Value saved = glint_buf;
                  glint_buf = -1;
                  // No glint map in this room: none left from earlier draws either.
                  shader_set(game::shd_reactive_tiles);
                  shader_set_uniform_f(shader_get_uniform(game::shd_reactive_tiles, "u_lut_texel"_s), 0, 0);
                  shader_reset();
                  const Value filter = gpu_get_texfilter();
                  gpu_set_texfilter(false);
                  const Value target = surface_create(48, 16);
                  surface_set_target(target);
                  draw_clear_alpha(0, 0);
                  game::Object_obj_block_react_Draw_0();
                  surface_reset_target();
                  pixels = game_test::SurfaceBytes(target);
                  surface_free(target);
                  gpu_set_texfilter(filter);
                  glint_buf = saved;
              }),
              "");
    ASSERT_EQ(pixels.size(), 48u * 16 * 4);
    const auto at = [&](int x, int y) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(pixels.data()) + (y * 48 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // The fixture's tile set writes the tile's index in red, the pixel's
    // column x 4 in green and its row x 16 in blue.
    EXPECT_EQ(at(3, 5), (std::vector<int>{1, 12, 80, 255}));
    EXPECT_EQ(at(20, 5)[3], 0) << "the empty cell has no quad";
    // Cell 2 is mirrored and flipped: its top-left pixel shows the tile's
    // bottom-right one.
    EXPECT_EQ(at(32, 0), (std::vector<int>{1, 60, 240, 255}));
}

TEST_F(DrawTest, InvisibleLayerDrawsNothing)
{
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)}});
    RunOn(layer, [&] {
        bake();
        asm_mk();
    });
    SetBump(layer, 2, 1, 0);
    RunOn(nullptr, [] { layer_set_visible("tiny"_s, false); });
    const std::vector<Call> calls = Draw(layer);
    RunOn(nullptr, [] { layer_set_visible("tiny"_s, true); });
    EXPECT_TRUE(calls.empty());
}

} // namespace draw_cases
} // namespace reactive_draw_test
