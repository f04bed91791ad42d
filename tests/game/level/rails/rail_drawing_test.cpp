// The arc rail's drawing through the recording fake of the vertex, shader
// and draw built-ins: the strips it builds (vertices, samples, the end of a
// loop and of an over-wound arc), the uniforms in their order and values,
// rebuilding only on a change of alpha or place, the view test, the plain
// drawing, and the registry sweep that frees the buffers of rails gone.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "tests/game/level/rails/RailGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/game/support/SurfaceBytes.h"

namespace rails_test {
namespace rail_drawing {

using namespace kit;
namespace R = game::level::rails;
using game_test::ShaderRecorder;

constexpr double kPi = std::numbers::pi;
Var ialpha_v{"ialpha"};
Builtin camera_set_view_pos{"camera_set_view_pos"}, shader_is_compiled{"shader_is_compiled"},
    surface_create{"surface_create"}, surface_free{"surface_free"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, draw_clear_alpha{"draw_clear_alpha"};

const std::vector<std::string> kStripBuiltins = {"shader_set",    "shader_reset",       "shader_set_uniform_f",
                                                 "vertex_position", "vertex_begin",     "vertex_submit",
                                                 "vertex_create_buffer", "vertex_delete_buffer"};

class RailDrawingTest : public RailGame {
protected:
    void LookAt(double cx, double cy)
    {
        OnManager([&] { camera_set_view_pos(R::view_get_camera(0), cx, cy); });
    }
    void Draw(CInstance* rail)
    {
        On(rail, [] { game::Object_obj_rail_torv_Draw_0(); });
    }
    static std::vector<std::vector<double>> Of(const std::vector<ShaderRecorder::Call>& calls, const char* builtin)
    {
        std::vector<std::vector<double>> out;
        for (const auto& c : calls) {
            if (c.builtin == builtin) out.push_back(c.values);
        }
        return out;
    }
    double Handle(CInstance* rail, const Var& member)
    {
        double h = 0;
        On(rail, [&] { h = Value(R::u_h)[member].get().Real(); });
        return h;
    }
};

TEST_F(RailDrawingTest, AStraightRailIsOneQuadAStripAndItsUniformsGoInOrder)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    LookAt(60, kSky - 72);
    ShaderRecorder rec(kStripBuiltins);
    Draw(rail);
    const auto& calls = rec.Calls();
    const auto vertices = Of(calls, "vertex_position");
    ASSERT_EQ(vertices.size(), 8u) << "two strips of four";
    // The shadow, 2 px down and right, then the main strip: at -1 and 65
    // along, 2 px to the riding side (up) and 8 px to the other.
    const double expected[8][2] = {{101, kSky}, {101, kSky + 10}, {167, kSky}, {167, kSky + 10},
                                   {99, kSky - 2}, {99, kSky + 8},  {165, kSky - 2}, {165, kSky + 8}};
    for (size_t i = 0; i < 8; ++i) {
        ASSERT_EQ(vertices[i].size(), 3u);
        EXPECT_NEAR(vertices[i][1], expected[i][0], 1e-4) << "vertex " << i;
        EXPECT_NEAR(vertices[i][2], expected[i][1], 1e-4) << "vertex " << i;
    }
    // The uniforms after the strips, by handle, in the order the shader
    // takes them.
    std::vector<std::pair<double, std::vector<double>>> uniforms;
    std::vector<std::string> order;
    for (const auto& c : calls) {
        if (c.IsUniform()) uniforms.emplace_back(static_cast<double>(c.handle), c.values);
        if (c.builtin == "shader_set" || c.builtin == "vertex_submit" || c.builtin == "shader_reset" ||
            c.IsUniform()) {
            order.push_back(c.builtin);
        }
    }
    const std::vector<std::string> want_order = {
        "shader_set",           "shader_set_uniform_f", "shader_set_uniform_f", "shader_set_uniform_f",
        "shader_set_uniform_f", "shader_set_uniform_f", "shader_set_uniform_f", "shader_set_uniform_f",
        "shader_set_uniform_f", "shader_set_uniform_f", "vertex_submit",        "shader_set_uniform_f",
        "vertex_submit",        "shader_reset"};
    EXPECT_EQ(order, want_order);
    ASSERT_EQ(uniforms.size(), 10u);
    const struct {
        const Var& member;
        std::vector<double> values;
    } want[] = {{R::o_, {100, kSky}}, {R::a0, {0}},   {R::k_, {0}},         {R::len, {64}},
                {R::cap, {1}},        {R::tr, {0, 1, 100000}}, {R::look, {2}}, {R::sh, {2, 2}}};
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(uniforms[i + 1].first, Handle(rail, want[i].member)) << "uniform " << i + 1;
        EXPECT_EQ(uniforms[i + 1].second, want[i].values) << "uniform " << i + 1;
    }
    EXPECT_EQ(uniforms[9].second, (std::vector<double>{0, 0})) << "the main strip's offset";
    int sets = 0;
    for (const auto& c : calls) {
        if (c.builtin != "shader_set") continue;
        ++sets;
        EXPECT_EQ(c.shader, 31) << "the rail shader";
    }
    EXPECT_EQ(sets, 1);
    const auto submits = Of(calls, "vertex_submit");
    ASSERT_EQ(submits.size(), 2u);
    EXPECT_EQ(submits[0][1], 5) << "a triangle strip";
    EXPECT_EQ(submits[0][2], -1) << "no texture";

    // Unchanged, the next frame only submits.
    rec.Calls().clear();
    Draw(rail);
    EXPECT_TRUE(Of(rec.Calls(), "vertex_position").empty());
    EXPECT_EQ(Of(rec.Calls(), "vertex_submit").size(), 2u);
    // A new alpha rebuilds both strips, the shadow keeping its own.
    rec.Calls().clear();
    On(rail, [] { ialpha_v = 0.5; });
    Draw(rail);
    EXPECT_EQ(Of(rec.Calls(), "vertex_position").size(), 8u);
    EXPECT_EQ(Of(rec.Calls(), "vertex_begin").size(), 2u);
    // So does a move by one pixel.
    rec.Calls().clear();
    On(rail, [] { R::x = Value(R::x) + 1; });
    Draw(rail);
    EXPECT_EQ(Of(rec.Calls(), "vertex_position").size(), 8u);
    EXPECT_EQ(Of(rec.Calls(), "vertex_create_buffer").size(), 0u) << "the buffers are kept";
}

TEST_F(RailDrawingTest, TheRailShaderCompilesAndHasEveryUniformTheRailSends)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    bool compiled = false;
    OnManager([&] { compiled = shader_is_compiled(game::shd_rails).Truth(); });
    EXPECT_TRUE(compiled);
    const Var* members[] = {&R::time_, &R::o_, &R::a0, &R::k_, &R::len, &R::cap, &R::tr, &R::look, &R::sh};
    std::set<double> handles;
    for (const Var* m : members) {
        const double h = Handle(rail, *m);
        EXPECT_NE(h, -1) << m->name();
        handles.insert(h);
    }
    EXPECT_EQ(handles.size(), 9u) << "nine different uniforms";
}

// The shader shades the band the same way across a straight rail as across
// an arc: from the bright edge on the riding side to the dark far side. Drawn
// for real onto a surface whose pixels are room pixels: 1 px to the riding
// side and 7 px to the far side, 3 px along (clear of the ties).
TEST_F(RailDrawingTest, TheShaderShadesTheBandFromTheRidingSideToTheFarSide)
{
    KeepRasterizing(); // the band is drawn into a surface read back
    const struct {
        double sweep, radius, xscale;
        const char* what;
    } cases[] = {
        {0, 48, 2, "a straight rail"},
        {-5, 400, 1, "a gentle arc turning clockwise, riding side up"},
    };
    constexpr int kW = 48, kH = 24;
    for (const auto& c : cases) {
        CInstance* rail = Arc(8, 8, 0, c.sweep, c.radius, c.xscale);
        LookAt(0, 0);
        std::string pixels;
        On(rail, [&] {
            const Value target = surface_create(kW, kH);
            surface_set_target(target);
            draw_clear_alpha(0, 0);
            game::Object_obj_rail_torv_Draw_0();
            surface_reset_target();
            pixels = game_test::SurfaceBytes(target);
            surface_free(target);
        });
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH * 4)) << c.what;
        const auto red = [&](int px, int py) {
            return static_cast<int>(static_cast<unsigned char>(pixels[static_cast<size_t>((py * kW + px) * 4)]));
        };
        const int top = red(11, 7), far = red(11, 15);
        EXPECT_GT(top, 180) << c.what << ": the riding side's edge is bright";
        EXPECT_LT(far, 130) << c.what << ": the far side is dark";
        Clear();
    }
}

TEST_F(RailDrawingTest, ArcsAreSampledEveryFourPixelsToTheirEndOrOneTurnAndFour)
{
    const struct {
        double sweep;
        size_t samples;
        double cap;
        const char* what;
    } cases[] = {
        {180, 39, 1, "0, 4, ..., 148, then 150.80"},
        {360, 77, 0, "0 ... 300, then 301.59, the start again"},
        {720, 78, 0, "0 ... 304, then 305.59, one turn and 4 px"},
    };
    for (const auto& c : cases) {
        CInstance* rail = Arc(100, kSky, 0, c.sweep, 48);
        LookAt(60, kSky - 72);
        ShaderRecorder rec(kStripBuiltins);
        Draw(rail);
        const auto v = Of(rec.Calls(), "vertex_position");
        ASSERT_EQ(v.size(), 4 * c.samples) << c.what;
        // The main strip's first and last riding-side vertices.
        const auto& first = v[2 * c.samples];
        const auto& last = v[4 * c.samples - 2];
        if (c.sweep == 360) {
            EXPECT_NEAR(last[1], first[1], 1e-4) << "a loop closes on its start";
            EXPECT_NEAR(last[2], first[2], 1e-4);
        }
        double cap = -1;
        for (const auto& call : rec.Calls()) {
            if (call.IsUniform() && call.handle == static_cast<int64_t>(Handle(rail, R::cap))) cap = call.values[0];
        }
        EXPECT_EQ(cap, c.cap) << c.what;
        Clear();
    }
}

TEST_F(RailDrawingTest, TheTrailCarriesHowFarTheRiderIsFromItsHead)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    CInstance* p = MakePlayer(100, kSky - 400);
    LookAt(60, kSky - 72);
    const struct {
        double rail_od, tr_od, od;
    } cases[] = {{600, 600, 0}, {600, 500, 100}, {300000, 5, 100000}, {600, R::kNoTrail, 100000}};
    for (const auto& c : cases) {
        On(p, [&] { R::rail_od = c.rail_od; });
        On(rail, [&] {
            R::tr_od = c.tr_od;
            R::tr_head = 12;
            R::tr_dir = -1;
        });
        ShaderRecorder rec(kStripBuiltins);
        Draw(rail);
        std::vector<double> tr;
        for (const auto& call : rec.Calls()) {
            if (call.IsUniform() && call.handle == static_cast<int64_t>(Handle(rail, R::tr))) tr = call.values;
        }
        EXPECT_EQ(tr, (std::vector<double>{12, -1, c.od})) << "tr_od " << c.tr_od;
    }
}

TEST_F(RailDrawingTest, ARailOutsideTheViewDrawsNothingAndOneTouchingItsEdgeDraws)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    // Its extents run from x 100 - 12 to 164 + 12.
    double width = 0;
    OnManager([&] { width = R::camera_get_view_width(R::view_get_camera(0)).Real(); });
    const struct {
        double cam_x;
        bool drawn;
    } cases[] = {{176.5, false}, {176, true}, {88 - width, true}, {87.5 - width, false}};
    for (const auto& c : cases) {
        LookAt(c.cam_x, kSky - 72);
        ShaderRecorder rec(kStripBuiltins);
        Draw(rail);
        EXPECT_EQ(!rec.Calls().empty(), c.drawn) << "camera at " << c.cam_x;
    }
}

TEST_F(RailDrawingTest, LookZeroDrawsAnArcAsTwoPassesOfThickSegments)
{
    CInstance* rail = Arc(100, kSky, 0, 180, 48, 1, {{&R::look, 0}});
    LookAt(60, kSky - 72);
    ShaderRecorder rec({"draw_set_alpha", "draw_line_width_colour", "shader_set", "vertex_submit"});
    Draw(rail);
    const auto lines = Of(rec.Calls(), "draw_line_width_colour");
    // t = 2, 4, ..., 150 (<= len + 1): 75 segments a pass.
    ASSERT_EQ(lines.size(), 150u);
    EXPECT_EQ(lines[0][4], 6) << "6 px wide";
    EXPECT_EQ(lines[0][5], 0x151515) << "the shadow first";
    EXPECT_EQ(lines[75][5], 0xB7AD9B);
    const auto alphas = Of(rec.Calls(), "draw_set_alpha");
    ASSERT_EQ(alphas.size(), 3u);
    EXPECT_EQ(alphas[0][0], 0.5);
    EXPECT_EQ(alphas[2][0], 1) << "the draw alpha is left at 1";
    EXPECT_TRUE(Of(rec.Calls(), "shader_set").empty());
}

TEST_F(RailDrawingTest, ANewRailsSweepFreesTheBuffersOfOneDestroyed)
{
    CInstance* old_rail = Arc(100, kSky, 0, 0, 48, 4);
    CInstance* kept = Arc(100, kSky + 20, 0, 0, 48, 4);
    LookAt(60, kSky - 72);
    Draw(old_rail);
    Draw(kept);
    double main_buffer = -1, shadow = -1;
    On(old_rail, [&] {
        main_buffer = Value(R::vb)[R::main_].get().Real();
        shadow = Value(R::vb)[R::sh].get().Real();
    });
    ASSERT_NE(main_buffer, -1);
    const int32_t old_id = old_rail->m_ID;
    OnManager([&] { R::instance_destroy(integer(old_id)); });
    CInstance* fresh = Arc(100, kSky + 40, 0, 0, 48, 4);
    ShaderRecorder rec(kStripBuiltins);
    Draw(fresh);
    const auto deleted = Of(rec.Calls(), "vertex_delete_buffer");
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0][0], main_buffer);
    EXPECT_EQ(deleted[1][0], shadow);
    // The registry keeps the two live rails; the kept rail's buffers stay.
    double entries = 0, kept_main = -1;
    OnManager([&] { entries = R::array_length(R::rail_vbs).Real(); });
    On(kept, [&] { kept_main = Value(R::vb)[R::main_].get().Real(); });
    EXPECT_EQ(entries, 2);
    EXPECT_NE(kept_main, -1);
    // A second draw sweeps no more.
    rec.Calls().clear();
    Draw(kept);
    EXPECT_TRUE(Of(rec.Calls(), "vertex_delete_buffer").empty());
}

} // namespace rail_drawing
} // namespace rails_test
