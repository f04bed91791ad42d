// The torv water render side on the sample game as it ships, in a playing
// room: the stencil shape of a surface, the quad records and what their
// submission leaves in a float surface, the torv pools pass and its second
// pool surface, the drop field, and the torv render pass as the recording
// shader fake and the surfaces it leaves show it. One game for the suite.
//
// The quads, the stencil shapes and any pool in view go through the torv
// geometry functions (frames, phases and phase steps), which their own
// work provides: tests that need them say so and wait for them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace torv_render_test {

namespace {

using namespace kit;

Var water_controls{"water_controls"}, slime_controls{"slime_controls"}, should_draw_water{"should_draw_water"},
    cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, working_tiles{"working_tiles"};
Var pool_surf{"pool_surf"}, pool_surf2{"pool_surf2"}, geyser_surf{"geyser_surf"}, torv_surf{"torv_surf"},
    drop_field{"drop_field"}, default_format{"default_format"}, glow_dist{"glow_dist"}, timer{"timer"},
    drop_type{"drop_type"}, use_stencil_test{"use_stencil_test"}, pools_vbuff{"pools_vbuff"}, RenderSDF{"RenderSDF"}, Reload{"Reload"},
    GetSurface{"GetSurface"}, tilemap{"tilemap"}, layer_id{"layer_id"}, tm{"tm"}, block_asm{"asm"};
Var x{"x"}, y{"y"}, id{"id"}, bbox_right{"bbox_right"}, depth{"depth"}, sprite_index{"sprite_index"}, image_xscale{"image_xscale"},
    image_yscale{"image_yscale"}, image_angle{"image_angle"}, wd_join{"wd_join"}, wd_ph{"wd_ph"},
    wd_arc{"wd_arc"}, wd_owner{"wd_owner"}, wd_first{"wd_first"}, wd_R{"wd_R"}, wd_T{"wd_T"}, wd_ax{"wd_ax"},
    wd_ay{"wd_ay"}, sweep{"sweep"}, warble_top{"warble_top"}, warble_bottom{"warble_bottom"},
    warble_left{"warble_left"}, warble_right{"warble_right"}, ok{"ok"};
GlobalVar water_torv_alt{"water_torv_alt"}, delta_time{"delta_time"};
Builtin instance_create_depth{"instance_create_depth"}, instance_destroy{"instance_destroy"},
    surface_create{"surface_create"}, surface_free{"surface_free"}, surface_exists{"surface_exists"},
    surface_get_width{"surface_get_width"}, surface_get_height{"surface_get_height"},
    surface_get_format{"surface_get_format"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, surface_get_target{"surface_get_target"},
    draw_clear_alpha{"draw_clear_alpha"}, buffer_create{"buffer_create"}, buffer_delete{"buffer_delete"},
    buffer_get_surface{"buffer_get_surface"}, vertex_create_buffer{"vertex_create_buffer"},
    shader_get_uniform{"shader_get_uniform"}, shader_current{"shader_current"}, static_get{"static_get"},
    gpu_set_ztestenable{"gpu_set_ztestenable"}, gpu_get_blendenable{"gpu_get_blendenable"},
    gpu_set_blendenable{"gpu_set_blendenable"}, gpu_get_stencil_enable{"gpu_get_stencil_enable"},
    gpu_get_alphatestenable{"gpu_get_alphatestenable"}, gpu_set_alphatestenable{"gpu_set_alphatestenable"},
    gpu_get_texfilter{"gpu_get_texfilter"}, gpu_set_texfilter{"gpu_set_texfilter"},
    gpu_get_tex_mip_enable{"gpu_get_tex_mip_enable"}, gpu_set_tex_mip_enable{"gpu_set_tex_mip_enable"},
    gpu_get_colourwriteenable{"gpu_get_colourwriteenable"}, gpu_get_blendmode_src{"gpu_get_blendmode_src"},
    gpu_get_blendmode_dest{"gpu_get_blendmode_dest"}, vertex_get_number{"vertex_get_number"},
    layer_create{"layer_create"}, layer_tilemap_create{"layer_tilemap_create"}, tilemap_set{"tilemap_set"},
    layer_x{"layer_x"}, layer_y{"layer_y"}, layer_destroy{"layer_destroy"}, layer_set_visible{"layer_set_visible"},
    room_goto{"room_goto"};

// Far outside any view: torv water is present, but nothing of it is drawn.
constexpr double kFar = -100000;
// A corner of the room away from the room's own pools, where the tests
// place what they look at.
constexpr double kAway = 20000;

// The raw bytes of a surface, as the engine's buffer read gives them.
std::string Bytes(const Value& s, int32_t bytesPerTexel)
{
    const int64_t n = int64_t{surface_get_width(s).Int()} * surface_get_height(s).Int() * bytesPerTexel;
    const Value b = buffer_create(n, 0, 1);
    buffer_get_surface(b, s, 0);
    const IBuffer* raw = Buffer_GetByIndex(b.Int());
    std::string out = raw != nullptr && raw->m_pData != nullptr
                          ? std::string(reinterpret_cast<const char*>(raw->m_pData), raw->m_Size)
                          : std::string();
    buffer_delete(b);
    return out;
}

// The four channels of every texel of an rgba32float surface.
std::vector<float> Floats32(const Value& s)
{
    const std::string bytes = Bytes(s, 16);
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

float HalfToFloat(uint16_t h)
{
    const int sign = (h >> 15) != 0 ? -1 : 1, exponent = (h >> 10) & 31, mantissa = h & 1023;
    if (exponent == 0) return static_cast<float>(sign * std::ldexp(mantissa, -24));
    if (exponent == 31) return mantissa == 0 ? sign * INFINITY : NAN;
    return static_cast<float>(sign * std::ldexp(mantissa + 1024, exponent - 25));
}

// The four channels of every texel of an rgba16float surface.
std::vector<float> Floats16(const Value& s)
{
    const std::string bytes = Bytes(s, 8);
    std::vector<float> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        uint16_t h = 0;
        std::memcpy(&h, bytes.data() + 2 * i, 2);
        out[i] = HalfToFloat(h);
    }
    return out;
}

// The texel (px, py) of a four-channel float picture w wide.
std::vector<float> Texel(const std::vector<float>& picture, int w, int px, int py)
{
    const size_t at = (static_cast<size_t>(py) * w + px) * 4;
    if (at + 4 > picture.size()) return {};
    return {picture[at], picture[at + 1], picture[at + 2], picture[at + 3]};
}

std::vector<double> Numbers(const Value& array)
{
    std::vector<double> out;
    for (int32_t i = 0; i < array.ArrayLength(); ++i) out.push_back(Value(array[i]).Real());
    return out;
}

// The water renderer of the game manager.
Value Renderer()
{
    return water_controls;
}

// The calls of one built-in among the recorded ones.
std::vector<game_test::ShaderRecorder::Call> CallsOf(const std::vector<game_test::ShaderRecorder::Call>& calls,
                                                      const std::string& builtin)
{
    std::vector<game_test::ShaderRecorder::Call> out;
    for (const auto& call : calls) {
        if (call.builtin == builtin) out.push_back(call);
    }
    return out;
}

// The tests share one game: each test's instances go at its end and the
// manager's variables the tests set are put back.
class TorvRenderTest : public manager_test::ManagerGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartShared(
            [&] {
                if (!BootSample()) return false;
                if (RunOn(Manager(), [] { room_goto(game::rm_w1_l1_00); }) != "") return false;
                for (int i = 0; i < 20 && CurrentRoomName() != "rm_w1_l1_00"; ++i) RunFrames(1);
                return CurrentRoomName() == "rm_w1_l1_00" && RunFrames(1);
            },
            {&cam_x, &cam_y, &cam_w, &cam_h, &should_draw_water, &working_tiles}));
        KeepRasterizing(); // the water's surfaces and the frame are read back
        OnManager([] {
            cam_w = 320;
            cam_h = 180;
            gpu_set_ztestenable(false);
        });
    }
    void TearDown() override
    {
        OnManager([] {
            water_torv_alt = false;
            gpu_set_ztestenable(true);
        });
        manager_test::ManagerGame::TearDown();
    }

    // A straight torv surface at (px, py) scaled (sx, sy), its warbling
    // sides given as a mask of side bits, its join mask and its phase pair
    // set so that nothing works them out.
    static Value Surface(double px, double py, double sx, double sy, double angle, int warble, int join,
                         double ph0 = 0, double ph1 = 0)
    {
        const Value s = instance_create_depth(px, py, 0, game::obj_water_torv);
        // A 16-pixel box about its position, scaled, for the culling.
        s[sprite_index] = game::spr_solid;
        s[image_xscale] = sx;
        s[image_yscale] = sy;
        s[image_angle] = angle;
        s[warble_top] = (warble & 1) != 0;
        s[warble_bottom] = (warble & 2) != 0;
        s[warble_left] = (warble & 4) != 0;
        s[warble_right] = (warble & 8) != 0;
        s[wd_join] = join;
        s[wd_ph] = ConstArray(ph0, ph1);
        return s;
    }

    // self's quad record for a view and outset.
    static Value Quad(const Value& s, double vx, double vy, double outset)
    {
        Value q;
        with(s, [&] { q = game::water_torv_quad(vx, vy, outset); });
        return q;
    }

    // A quad record by hand: the rectangle (x0, y0)-(x1, y1), a shape.
    static Value Record(double x0, double y0, double x1, double y1, double a, double b, double c, double d)
    {
        return Array(ConstArray(x0, y0), ConstArray(x1, y0), ConstArray(x1, y1), ConstArray(x0, y1),
                     ConstArray(a, b, c, d), 0);
    }
};

// ---- quad records ------------------------------------------------------------------------

TEST_F(TorvRenderTest, AStraightSurfacePacksItsBoxStepsMaskAndAngle)
{
    // A surface at (500, 300), 80 by 40 pixels, seen from (400, 200) with an
    // outset of 20. Its phases -7 and -105 put the box centre's steps at 33
    // and 65 along the edges: steps 32 and 63.
    struct Case {
        const char* what;
        double sx, angle;
        int warble, join;
        std::vector<double> record, corner0, corner2;
    };
    const double s0 = 8192 * 32, s1 = 8192 * 63;
    const std::vector<Case> cases = {
        {"no warble, no join", 10, 0, 0, 0, {4196 + s0, 4196 + s1, 56, 36}, {60, 80}, {140, 120}},
        // The top warbles: its box edge sits 12.5 inside, the quad grows by
        // the outset there.
        {"the top warbles", 10, 0, 1, 0, {4196 + s0, 4096 + 100 + 14.25 + s1, 4152, 21.75}, {60, 60}, {140, 120}},
        {"turned -90", 10, -90, 0, 0, {4196 + s0, 4196 + s1, 56, 540 * 4096 + 36}, {}, {}},
        {"turned 359.75", 10, 359.75, 0, 0, {}, {}, {}},
        // A joined left side: a pixel more, whatever the outset; its box edge
        // 16 outside.
        {"the left joined", 10, 0, 4, 4, {4196 + s0, 4196 + s1, 56, 36}, {59, 80}, {140, 120}},
        // Both ends warbling on a short surface: the half-length stays 1.
        {"a short surface", 2, 0, 12, 0, {}, {}, {}},
    };
    OnManager([&] {
        for (const Case& c : cases) {
            const Value s = Surface(500, 300, c.sx, 5, c.angle, c.warble, c.join, -7, -105);
            const Value q = Quad(s, 400, 200, 20);
            ASSERT_EQ(q.ArrayLength(), 6) << c.what;
            const std::vector<double> record = Numbers(q[4]);
            if (!c.record.empty()) {
                EXPECT_EQ(record, c.record) << c.what;
            }
            if (!c.corner0.empty()) {
                EXPECT_EQ(Numbers(q[0]), c.corner0) << c.what;
            }
            if (!c.corner2.empty()) {
                EXPECT_EQ(Numbers(q[2]), c.corner2) << c.what;
            }
            if (std::string(c.what) == "turned 359.75") {
                EXPECT_EQ(std::fmod(record[3], 4096 * 1.0), record[3]) << "a2 wraps from 720 to 0";
            }
            if (std::string(c.what) == "a short surface") {
                EXPECT_EQ(record[2], 12 * 4096 + 1) << "half-length at least 1";
            }
            EXPECT_EQ(Value(q[5]).Real(), Value(s[depth]).Real()) << c.what;
            instance_destroy(s);
        }
    });
}

TEST_F(TorvRenderTest, ASegmentCarriesItsOwnersArc)
{
    OnManager([&] {
        // The owner: centre (460, 228), radius 64, thickness 16, a quarter
        // turn; its phases 33 and 65 give the steps 32 and 63; top, left and
        // right warble.
        const Value owner = Surface(kFar, kFar, 1, 2, 0, 13, 0, 33, 65);
        owner[wd_R] = 64;
        owner[wd_T] = 16;
        owner[wd_ax] = 460;
        owner[wd_ay] = 228;
        owner[sweep] = 90;
        const Value seg = Surface(500, 300, 4, 2, 45, 3, 0);
        seg[wd_owner] = owner;
        const double arc0 = 60 + 4096 + 8192 * 32, arc1 = 28 + 4096;
        const double arc2 = [](double k) { return 64 + 4096 * k + 65536 * 64; }(13);
        EXPECT_EQ(Numbers(Quad(seg, 400, 200, 0)[4]),
                  (std::vector<double>{arc0, arc1, arc2, 16 + 4096 * 90 + 1474560}));

        // The first segment's left side joined: bit 2 of the arc's warble
        // bits goes, though the owner's own left side warbles.
        const Value first = Surface(kFar, kFar, 4, 2, 0, 15, 4);
        owner[wd_first] = first;
        EXPECT_EQ(Value(Value(Quad(seg, 400, 200, 0)[4])[2]).Real(), 64 + 4096 * 9 + 65536 * 64);

        // The sweep is rounded and clamped to -359..359.
        for (const auto& [turn, packed] : std::vector<std::pair<double, double>>{
                 {400, 16 + 4096 * 719.0}, {-400, 16 + 4096.0}, {-89.6, 16 + 4096 * (360 - 90.0)}}) {
            owner[sweep] = turn;
            EXPECT_EQ(Value(Value(Quad(seg, 400, 200, 0)[4])[3]).Real(), packed) << turn;
        }

        // Without a live owner with a radius, the segment's own box.
        instance_destroy(owner);
        const Value straight = Quad(seg, 400, 200, 0);
        EXPECT_LT(Value(Value(straight[4])[2]).Real(), 65536) << "a straight record";
        instance_destroy(seg);
        instance_destroy(first);
    });
}

// ---- submission ----------------------------------------------------------------------------

TEST_F(TorvRenderTest, SubmittedRecordsLandInListOrderEachListTurnedWhenReversed)
{
    // Lists [[A, B], [C]]: A and B overlap at (22, 22); C, of the second
    // list, lies over both at (27, 27).
    OnManager([&] {
        const Value target = surface_create(64, 64, 15);
        const Value vb = vertex_create_buffer();
        const Value format = Value(water_controls)[default_format];
        const Value a = Record(10, 10, 30, 30, 1, 2, 3, 4), b = Record(20, 20, 40, 40, 5, 6, 7, 8),
                    c = Record(25, 5, 35, 45, 9, 10, 11, 12);
        const Value before = surface_get_target();
        // As the pool stages draw: blending off, so a quad replaces what
        // lies below it.
        gpu_set_blendenable(false);
        struct Case {
            bool reverse;
            std::vector<float> at22, at27, at12, at50;
        };
        const std::vector<float> black = {0, 0, 0, 1};
        for (const Case& k : {Case{false, {5, 6, 7, 8}, {9, 10, 11, 12}, {1, 2, 3, 4}, black},
                              Case{true, {1, 2, 3, 4}, {9, 10, 11, 12}, {1, 2, 3, 4}, black}}) {
            game::water_torv_submit(vb, format, target, Array(Array(a, b), Array(c)), k.reverse);
            const std::vector<float> picture = Floats32(target);
            EXPECT_EQ(Texel(picture, 64, 22, 22), k.at22) << k.reverse;
            EXPECT_EQ(Texel(picture, 64, 27, 27), k.at27) << k.reverse;
            EXPECT_EQ(Texel(picture, 64, 12, 12), k.at12) << k.reverse;
            EXPECT_EQ(Texel(picture, 64, 50, 50), k.at50) << k.reverse;
            EXPECT_EQ(surface_get_target().Real(), before.Real()) << "the target put back";
        }
        // Two empty lists (or elements that are no lists): all opaque black.
        game::water_torv_submit(vb, format, target, Array(Array(), 0), false);
        const std::vector<float> picture = Floats32(target);
        bool all_black = true;
        for (size_t i = 0; i < picture.size(); i += 4) {
            all_black = all_black && picture[i] == 0 && picture[i + 1] == 0 && picture[i + 2] == 0 &&
                        picture[i + 3] == 1;
        }
        EXPECT_TRUE(all_black);
        // A large packed value survives the float attribute exactly.
        game::water_torv_submit(vb, format, target, Array(Array(Record(0, 0, 8, 8, 4259839, 8388607, 1, 2)), 0),
                                false);
        EXPECT_EQ(Texel(Floats32(target), 64, 4, 4), (std::vector<float>{4259839, 8388607, 1, 2}));
        gpu_set_blendenable(true);
        surface_free(target);
    });
}

// ---- the torv pools pass -------------------------------------------------------------------

TEST_F(TorvRenderTest, WithNothingInViewBothPoolSurfacesAreOpaqueBlackAtTheCameraSize)
{
    OnManager([&] {
        const Value r = water_controls;
        r[GetSurface]();
        const Value far = Surface(kFar, kFar, 4, 2, 0, 15, 0);
        for (const auto& [w, h] : std::vector<std::pair<double, double>>{{320, 180}, {320, 200}, {256, 200}}) {
            cam_w = w;
            cam_h = h;
            r[GetSurface]();
            game::water_torv_pools(r, 0, 0);
            const Value s2 = r[pool_surf2];
            ASSERT_TRUE(surface_exists(s2).Truth());
            EXPECT_EQ(surface_get_width(s2).Real(), w);
            EXPECT_EQ(surface_get_height(s2).Real(), h) << "re-made when only the height changed";
            EXPECT_EQ(surface_get_format(s2).Real(), 15);
            for (const Var* member : {&pool_surf, &pool_surf2}) {
                const std::vector<float> picture = Floats32(r[*member]);
                bool black = !picture.empty();
                for (size_t i = 0; i < picture.size(); i += 4) black = black && picture[i + 2] == 0 && picture[i + 3] == 1;
                EXPECT_TRUE(black) << member->name() << " " << w << "x" << h;
            }
        }
        instance_destroy(far);
    });
}

TEST_F(TorvRenderTest, ThePoolSurfacesKeepTheLastAndTheFirstVisitedQuadAndCullByStrictEdges)
{
    OnManager([&] {
        const Value r = water_controls;
        r[GetSurface]();
        // Two overlapping surfaces; the view's corner is fractional and
        // floored.
        const double vx = kAway + 100, vy = kAway + 50;
        const Value a = Surface(vx + 40, vy + 50, 4, 2, 0, 0, 0, 1, 2),
                    b = Surface(vx + 60, vy + 50, 4, 2, 0, 0, 0, 5, 6);
        // A curved surface over both is never drawn itself.
        const Value curved = Surface(vx + 50, vy + 50, 20, 10, 0, 0, 0);
        curved[wd_arc] = true;
        // Blending off, as the callers of the pool stage set it.
        gpu_set_blendenable(false);
        game::water_torv_pools(r, vx + 0.75, vy + 0.5);
        gpu_set_blendenable(true);
        const std::vector<float> first = Floats32(r[pool_surf]), second = Floats32(r[pool_surf2]);
        EXPECT_EQ(Value(vertex_get_number(r[pools_vbuff])).Real(), 2 * 2 * 6) << "two quads per surface";
        // Which of the two the engine's instance order visits first.
        Value visited_first = noone;
        with(game::obj_water, [&] {
            if (visited_first == noone && (Value(id) == a || Value(id) == b)) visited_first = id;
        });
        const Value early = visited_first == a ? a : b, late = visited_first == a ? b : a;
        const auto shape = [&](const Value& s) {
            std::vector<float> out;
            for (const double v : Numbers(Quad(s, vx, vy, 0)[4])) out.push_back(static_cast<float>(v));
            return out;
        };
        // (50, 50) on the surfaces lies in both; (30, 50) in A alone.
        EXPECT_EQ(Texel(first, 320, 50, 50), shape(late)) << "pool_surf: the quad visited last";
        EXPECT_EQ(Texel(second, 320, 50, 50), shape(early)) << "pool_surf2: the quad visited first";
        EXPECT_EQ(Texel(first, 320, 30, 50), shape(a)) << "A alone";
        EXPECT_EQ(Texel(second, 320, 30, 50), shape(a)) << "A alone";
        instance_destroy(a);
        instance_destroy(b);
        instance_destroy(curved);

        // The cull rectangle (glow 0) lies 32 pixels around the view: a box
        // whose right edge is its left edge stays out, one a pixel further
        // in is drawn.
        const Value s = Surface(kAway, vy + 50, 2, 2, 0, 0, 0);
        s[x] = Value(s[x]) + (kAway - 32 - Value(s[bbox_right]).Real());
        game::water_torv_pools(r, kAway, vy);
        EXPECT_EQ(Value(vertex_get_number(r[pools_vbuff])).Real(), 0) << "touching the rectangle";
        s[x] = Value(s[x]) + 1;
        game::water_torv_pools(r, kAway, vy);
        EXPECT_EQ(Value(vertex_get_number(r[pools_vbuff])).Real(), 12) << "a pixel inside";
        instance_destroy(s);
    });
}

TEST_F(TorvRenderTest, BindingBeforeThePoolsPassOnlySwitchesTheDropFieldOff)
{
    game_test::ShaderRecorder recording({"shader_set_uniform_i", "texture_set_stage"});
    OnManager([&] {
        const Value fresh = New(game::WaterControls);
        game::water_torv_bind(fresh);
    });
    ASSERT_EQ(recording.Calls().size(), 1u);
    EXPECT_EQ(recording.Calls()[0].builtin, "shader_set_uniform_i");
    EXPECT_EQ(recording.Calls()[0].values, std::vector<double>{0});
}

// ---- the drop field ------------------------------------------------------------------------

class TorvDropFieldTest : public TorvRenderTest {
protected:
    // A drop of the solid sprite (16 wide: r = 8, or -8 mirrored) at the
    // field's pixel (px, py) for a view at (kAway + 0.75, kAway + 0.25).
    static Value Drop(double px, double py, bool mirrored = false)
    {
        const Value d = instance_create_depth(kAway + px + 0.7, kAway + py + 0.2, 0, game::obj_water_node);
        d[sprite_index] = game::spr_solid;
        d[image_xscale] = mirrored ? -1 : 1;
        return d;
    }
    static void Field() { game::water_torv_drops(Value(water_controls), kAway + 0.75, kAway + 0.25); }
};

TEST_F(TorvDropFieldTest, EachDropAddsASquareOfHalfSizeItsHalfWidthAndTwelve)
{
    std::vector<float> one, two;
    int w = 0;
    OnManager([&] {
        const Value r = water_controls;
        const Value d = Drop(100, 60);
        Field();
        const Value field = r[drop_field];
        ASSERT_TRUE(surface_exists(field).Truth());
        EXPECT_EQ(surface_get_format(field).Real(), 14);
        w = surface_get_width(field).Int();
        EXPECT_EQ(w, 320);
        EXPECT_EQ(surface_get_height(field).Real(), 180);
        one = Floats16(field);
        // A second drop on the first, mirrored: their shares add up, alpha
        // included.
        const Value e = Drop(100, 60, true);
        Field();
        two = Floats16(r[drop_field]);
        instance_destroy(d);
        instance_destroy(e);
    });
    // Half size 8 + 6 x 2 = 20 each way about (100, 60): the square's
    // pixels run from 80 to 119.
    for (const auto& [px, py, inside] : std::vector<std::tuple<int, int, bool>>{
             {100, 60, true}, {80, 60, true}, {79, 60, false}, {119, 60, true}, {120, 60, false},
             {100, 40, true}, {100, 39, false}, {100, 79, true}, {100, 80, false}, {119, 79, true}}) {
        const std::vector<float> t = Texel(one, w, px, py);
        ASSERT_EQ(t.size(), 4u);
        EXPECT_EQ(t[3] > 0, inside) << px << "," << py;
    }
    const std::vector<float> a = Texel(one, w, 100, 60), b = Texel(two, w, 100, 60);
    EXPECT_GT(a[0], 0);
    EXPECT_FLOAT_EQ(b[0], 2 * a[0]) << "added";
    EXPECT_FLOAT_EQ(b[3], 2 * a[3]) << "alpha added too";
    EXPECT_EQ(Texel(one, w, 10, 10), (std::vector<float>{0, 0, 0, 0})) << "zero where no drop reaches";
}

TEST_F(TorvDropFieldTest, ADropIsDrawnWhileItsSquareReachesTheFieldAndOnlyThenTouchesTheGpuState)
{
    struct Case {
        double px;
        bool drawn;
    };
    // cx + h < 0 leaves a drop out; a square that only touches the edge is in.
    for (const Case c : {Case{-21, false}, Case{-20, true}, Case{-19, true}, Case{340, true}, Case{341, false}}) {
        game_test::ShaderRecorder recording;
        bool blend_after = false;
        OnManager([&] {
            gpu_set_blendenable(true);
            const Value d = Drop(c.px, 60);
            Field();
            blend_after = gpu_get_blendenable().Truth();
            instance_destroy(d);
            gpu_set_blendenable(true);
        });
        const auto sets = CallsOf(recording.Calls(), "shader_set");
        EXPECT_EQ(sets.size(), c.drawn ? 1u : 0u) << c.px;
        if (c.drawn && !sets.empty()) {
            EXPECT_EQ(sets[0].shader, Value(game::shd_drop_field).Int64()) << c.px;
            const auto u = CallsOf(recording.Calls(), "shader_set_uniform_f");
            ASSERT_EQ(u.size(), 1u);
            EXPECT_EQ(u[0].values, std::vector<double>{2}) << "u_k";
        }
        // Blending is left off after a drawn field, untouched otherwise.
        EXPECT_EQ(blend_after, !c.drawn) << c.px;
    }
}

// ---- the render pass -------------------------------------------------------------------------

class TorvRenderPassTest : public TorvRenderTest {
protected:
    void SetUp() override
    {
        TorvRenderTest::SetUp();
        // Torv water present, nothing of it in view.
        OnManager([&] { far_ = Surface(kFar, kFar, 4, 2, 0, 15, 0); });
    }
    // RenderSDF of the water renderer into a cleared target of the
    // camera's size, as the game manager's Draw event runs it.
    void Pass(double vx, double vy)
    {
        OnManager([&] {
            const Value target = surface_create(cam_w, cam_h);
            surface_set_target(target);
            draw_clear_alpha(0, 0);
            Renderer()[RenderSDF](vx, vy);
            surface_reset_target();
            surface_free(target);
        });
    }
    Value far_;
};

TEST_F(TorvRenderPassTest, ThePassDrawsThroughItsOwnSurfaceAndCameraAtTheFlooredView)
{
    std::map<int64_t, std::string> names;
    OnManager([&] {
        EXPECT_TRUE(game::water_torv_lowres(game::obj_water).Truth());
        for (const char* u : {"u_v2Dimensions", "u_camPos", "u_screenDim", "u_drop_field", "u_drop_k", "u_drop_blend",
                              "u_drop_bias", "slots", "u_sdf_mode"}) {
            names[shader_get_uniform(game::shd_water_torv, Value::String(u)).Int64()] = u;
        }
    });
    double timer_before = 0, timer_after = 0, dt = 0;
    OnManager([&] { timer_before = Value(Value(water_controls)[timer]).Real(); });
    game_test::ShaderRecorder recording({"shader_set", "shader_set_uniform_f", "shader_set_uniform_f_array",
                                         "shader_set_uniform_i", "camera_set_view_pos", "camera_set_view_size",
                                         "vertex_submit", "draw_surface"});
    Pass(100.75, -3.25);
    OnManager([&] {
        const Value r = water_controls;
        timer_after = Value(r[timer]).Real();
        dt = Value(delta_time).Real();
        const Value s = r[torv_surf];
        ASSERT_TRUE(surface_exists(s).Truth());
        EXPECT_EQ(surface_get_width(s).Real(), 321);
        EXPECT_EQ(surface_get_height(s).Real(), 181);
    });
    const auto& calls = recording.Calls();
    const auto pos = CallsOf(calls, "camera_set_view_pos"), size = CallsOf(calls, "camera_set_view_size"),
               drawn = CallsOf(calls, "draw_surface");
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(std::vector<double>(pos[0].values.begin() + 1, pos[0].values.end()), (std::vector<double>{100, -4}));
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(std::vector<double>(size[0].values.begin() + 1, size[0].values.end()), (std::vector<double>{321, 181}));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(std::vector<double>(drawn[0].values.begin() + 1, drawn[0].values.end()), (std::vector<double>{100, -4}));

    // The uniforms of the water quad, under the torv water shader, and the
    // drop-field switch at the quad's submit.
    std::map<std::string, std::vector<double>> last;
    std::vector<double> field_values;
    double field_at_quad = -1;
    for (const auto& call : calls) {
        if (call.IsUniform() && call.shader == Value(game::shd_water_torv).Int64()) {
            const auto found = names.find(call.handle);
            if (found == names.end()) continue;
            last[found->second] = call.values;
            if (found->second == "u_drop_field") field_values.push_back(call.values.at(0));
        }
        if (call.builtin == "vertex_submit" && call.shader == Value(game::shd_water_torv).Int64()) {
            field_at_quad = last.count("u_drop_field") != 0 ? last["u_drop_field"].at(0) : -1;
        }
    }
    EXPECT_EQ(field_values, (std::vector<double>{0, 1})) << "switched off by the binding, on for the quad";
    EXPECT_EQ(field_at_quad, 1);
    EXPECT_EQ(last["u_v2Dimensions"], (std::vector<double>{320, 180}));
    EXPECT_EQ(last["u_screenDim"], (std::vector<double>{320, 180}));
    EXPECT_EQ(last["u_camPos"], (std::vector<double>{100, -4}));
    EXPECT_EQ(last["u_drop_k"], std::vector<double>{2});
    EXPECT_EQ(last["u_drop_blend"], std::vector<double>{3});
    EXPECT_EQ(last["u_drop_bias"], std::vector<double>{0.5});
    EXPECT_EQ(last["slots"], std::vector<double>{1024});
    EXPECT_EQ(last["u_sdf_mode"], std::vector<double>{6});
    EXPECT_DOUBLE_EQ(timer_after - timer_before, dt / 16667) << "the water's clock, without the slime's 0.8";
}

TEST_F(TorvRenderPassTest, ThePassPutsBackTheGpuStateItChanges)
{
    struct State {
        double blend, stencil, alpha, filter, mip, shader, target;
        std::vector<double> colour;
        bool operator==(const State&) const = default;
    };
    const auto read = [] {
        return State{gpu_get_blendenable().Real(),   gpu_get_stencil_enable().Real(), gpu_get_alphatestenable().Real(),
                     gpu_get_texfilter().Real(),     gpu_get_tex_mip_enable().Real(), shader_current().Real(),
                     surface_get_target().Real(),    Numbers(gpu_get_colourwriteenable())};
    };
    for (const bool alpha_test : {false, true}) {
        State before, after;
        OnManager([&] {
            const Value target = surface_create(cam_w, cam_h);
            surface_set_target(target);
            gpu_set_blendenable(true);
            gpu_set_alphatestenable(alpha_test);
            gpu_set_texfilter(true);
            gpu_set_tex_mip_enable(1);
            before = read();
            Renderer()[RenderSDF](10.5, 20.5);
            after = read();
            gpu_set_texfilter(false);
            gpu_set_tex_mip_enable(0);
            gpu_set_alphatestenable(false);
            surface_reset_target();
            surface_free(target);
        });
        EXPECT_TRUE(before == after) << "alpha test " << alpha_test;
    }
}

TEST_F(TorvRenderPassTest, WithTheSwitchOrWithoutTheFloatFormatTheOrdinaryPassRunsWithTheTorvShader)
{
    // The switch, and the format's answer kept by water_torv_lowres.
    for (const char* way : {"water_torv_alt", "no format 14"}) {
        game_test::ShaderRecorder recording({"shader_set", "camera_set_view_pos", "shader_set_uniform_i"});
        Value keep;
        OnManager([&] {
            if (std::string(way) == "water_torv_alt") {
                water_torv_alt = true;
            } else {
                game::water_torv_lowres(game::obj_water);
                const Value st = static_get(game::water_torv_lowres);
                keep = st[ok];
                st[ok] = false;
            }
            EXPECT_FALSE(game::water_torv_lowres(game::obj_water).Truth()) << way;
        });
        Pass(0, 0);
        OnManager([&] {
            water_torv_alt = false;
            if (!keep.IsUndefined()) static_get(game::water_torv_lowres)[ok] = keep;
        });
        const auto sets = CallsOf(recording.Calls(), "shader_set");
        ASSERT_FALSE(sets.empty()) << way;
        EXPECT_EQ(sets.back().shader, Value(game::shd_water_torv).Int64()) << way;
        EXPECT_TRUE(CallsOf(recording.Calls(), "camera_set_view_pos").empty()) << way << ": not the torv pass";
    }
}

TEST_F(TorvRenderPassTest, WithNoWaterShapeInViewTheFrameKeepsItsPixels)
{
    std::string before, after;
    OnManager([&] {
        const Value target = surface_create(cam_w, cam_h);
        surface_set_target(target);
        draw_clear_alpha(0x336699, 1);
        surface_reset_target();
        before = Bytes(target, 4);
        // The view at the room's corner, where the target's pixels are.
        cam_x = 0;
        cam_y = 0;
        surface_set_target(target);
        Renderer()[RenderSDF](0, 0);
        surface_reset_target();
        after = Bytes(target, 4);
        surface_free(target);
    });
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == after);
}

TEST_F(TorvRenderPassTest, ADropInViewShowsAsWaterThroughTheDropField)
{
    // A drop at (60, 40) of the view: its water lies about it, and far from
    // it the frame is as it was.
    std::string before, after;
    int w = 0;
    OnManager([&] {
        // The view at the room's corner (the room holds no water), where
        // the target's pixels are.
        const Value d = instance_create_depth(60, 40, 0, game::obj_water_node);
        d[sprite_index] = game::spr_solid;
        const Value target = surface_create(cam_w, cam_h);
        w = surface_get_width(target).Int();
        surface_set_target(target);
        draw_clear_alpha(0, 0);
        surface_reset_target();
        before = Bytes(target, 4);
        cam_x = 0;
        cam_y = 0;
        surface_set_target(target);
        Renderer()[RenderSDF](0, 0);
        surface_reset_target();
        after = Bytes(target, 4);
        surface_free(target);
        instance_destroy(d);
    });
    ASSERT_EQ(before.size(), after.size());
    const auto changed = [&](int px, int py) {
        const size_t at = (static_cast<size_t>(py) * w + px) * 4;
        return before.compare(at, 4, after, at, 4) != 0;
    };
    EXPECT_TRUE(changed(60, 40)) << "water at the drop";
    EXPECT_FALSE(changed(200, 150)) << "nothing far from it";
}

TEST_F(TorvRenderPassTest, TheShaderDrawsAStraightBoxAndAnArcBandFromTheirRecords)
{
    std::string before, after;
    int w = 0;
    OnManager([&] {
        cam_x = 0;
        cam_y = 0;
        // A straight surface over x 60..140, y 70..110, its top warbling.
        const Value straight = Surface(100, 90, 10, 5, 0, 1, 0);
        // A segment of a quarter arc about (200, 100), top edge radius 40,
        // 16 thick, nothing warbling; the segment's box, at 45 degrees, is
        // twice the band's thickness.
        const Value owner = Surface(kFar, kFar, 1, 2, 0, 0, 0, 0, 0);
        owner[wd_arc] = true;
        owner[wd_R] = 40;
        owner[wd_T] = 16;
        owner[wd_ax] = 200;
        owner[wd_ay] = 100;
        owner[sweep] = 90;
        const Value seg = Surface(200 + 48 * std::sqrt(0.5), 100 + 48 * std::sqrt(0.5), 4, 4, 45, 0, 0);
        seg[wd_owner] = owner;
        // The room's tile layers would cut the water out where its ground
        // lies.
        const Value r = Renderer();
        const Value masked = r[use_stencil_test];
        r[use_stencil_test] = false;
        const Value target = surface_create(cam_w, cam_h);
        w = surface_get_width(target).Int();
        surface_set_target(target);
        draw_clear_alpha(0, 0);
        surface_reset_target();
        before = Bytes(target, 4);
        surface_set_target(target);
        r[RenderSDF](0, 0);
        surface_reset_target();
        r[use_stencil_test] = masked;
        after = Bytes(target, 4);
        surface_free(target);
    });
    ASSERT_EQ(before.size(), after.size());
    const auto pixel = [&](const std::string& bytes, double px, double py) {
        const size_t at = (static_cast<size_t>(py) * w + static_cast<size_t>(px)) * 4;
        return bytes.substr(at, 4);
    };
    const auto changed = [&](double px, double py) { return pixel(before, px, py) != pixel(after, px, py); };
    // The box: body deep inside, nothing beyond its sides; the top's cap
    // colours differ from the body's.
    EXPECT_TRUE(changed(100, 100));
    EXPECT_TRUE(changed(62, 100)) << "to the side that does not warble";
    EXPECT_FALSE(changed(56, 100));
    EXPECT_FALSE(changed(100, 130));
    EXPECT_EQ(pixel(after, 100, 100), pixel(after, 120, 95)) << "one body colour";
    EXPECT_NE(pixel(after, 100, 100), pixel(after, 100, 74)) << "the top's cap and band";
    // The arc: water only between radii 40 and 56 of the centre.
    const auto at = [&](double rho) { return changed(200 + rho * std::sqrt(0.5), 100 + rho * std::sqrt(0.5)); };
    EXPECT_TRUE(at(48)) << "inside the band";
    EXPECT_FALSE(at(35)) << "inside the segment's box, short of the band";
    EXPECT_FALSE(at(61)) << "beyond the band";
}

TEST_F(TorvRenderPassTest, ATileMaskCutsTheWaterOutAtItsPlaceInTheRoomWithItsLayersOffset)
{
    std::string before, after;
    int w = 0;
    OnManager([&] {
        cam_x = 0;
        cam_y = 0;
        const Value r = Renderer();
        // The straight box over x 60..140, y 70..110, and alone in the
        // masks a layer of two tiles (x 0..31, y 80..95 of its tilemap),
        // the layer moved 80 to the right: its cut lies at x 80..111.
        const Value box = Surface(100, 90, 10, 5, 0, 1, 0);
        const Value layer = layer_create(-10, "tiles_cut"_s);
        const Value map = layer_tilemap_create(layer, 0, 0, 0, 4, 8);
        tilemap_set(map, 1, 0, 5);
        tilemap_set(map, 1, 1, 5);
        layer_x(layer, 80);
        const Value kept = working_tiles;
        working_tiles = Array(Struct({{tilemap, map}, {layer_id, layer}}));
        r[Reload]();
        const Value target = surface_create(cam_w, cam_h);
        w = surface_get_width(target).Int();
        surface_set_target(target);
        draw_clear_alpha(0, 0);
        surface_reset_target();
        before = Bytes(target, 4);
        surface_set_target(target);
        r[RenderSDF](0, 0);
        surface_reset_target();
        after = Bytes(target, 4);
        surface_free(target);
        working_tiles = kept;
        r[Reload]();
        layer_destroy(layer);
        instance_destroy(box);
    });
    ASSERT_EQ(before.size(), after.size());
    const auto changed = [&](int px, int py) {
        const size_t at = (static_cast<size_t>(py) * w + px) * 4;
        return before.compare(at, 4, after, at, 4) != 0;
    };
    EXPECT_FALSE(changed(90, 88)) << "cut out by the tiles";
    EXPECT_FALSE(changed(110, 82));
    EXPECT_TRUE(changed(70, 88)) << "left of the moved tiles";
    EXPECT_TRUE(changed(120, 88)) << "right of them";
    EXPECT_TRUE(changed(90, 100)) << "below them";
}

TEST_F(TorvRenderTest, TheTileMaskDrawerLetsTheReactiveBlockThatOwnsTheTilemapDrawIt)
{
    struct Case {
        const char* what;
        bool visible;
        int blocks;
        bool assembled;
        int tilemaps, draws;
    };
    const std::vector<Case> cases = {
        {"no block owns it", true, 0, false, 1, 0},
        {"a block with asm true draws alone", true, 1, true, 0, 1},
        {"a block with asm false: the tilemap and the block", true, 1, false, 1, 1},
        {"two blocks: the last one visited", true, 2, true, 0, 1},
        {"a hidden layer draws nothing", false, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        Value layer, map;
        std::vector<Value> blocks;
        OnManager([&] {
            // A tilemap at (16, 8) on a layer moved by (80, 40).
            layer = layer_create(-10, "tiles_owned"_s);
            map = layer_tilemap_create(layer, 16, 8, 0, 4, 4);
            layer_x(layer, 80);
            layer_y(layer, 40);
            layer_set_visible(layer, c.visible);
            for (int i = 0; i < c.blocks; ++i) {
                const Value b = instance_create_depth(kFar, kFar, 0, game::obj_block_react);
                b[tm] = map;
                b[block_asm] = c.assembled;
                blocks.push_back(b);
            }
        });
        game_test::ShaderRecorder recording({"draw_tilemap", "event_perform"});
        OnManager([&] { game::anon_40_1_40_qvl_Script_water_torv_render(Struct({{tilemap, map}, {layer_id, layer}})); });
        // The drawer's own calls, not those of the Draw event it performs.
        const auto performs = CallsOf(recording.Calls(), "event_perform");
        const int outer = performs.empty() ? -2 : performs[0].eventType;
        std::vector<std::vector<double>> tilemaps;
        for (const auto& call : CallsOf(recording.Calls(), "draw_tilemap")) {
            if (performs.empty() || call.eventType == outer) tilemaps.push_back(call.values);
        }
        EXPECT_EQ(static_cast<int>(tilemaps.size()), c.tilemaps) << c.what;
        EXPECT_EQ(static_cast<int>(performs.size()), c.draws) << c.what;
        for (const auto& values : tilemaps) {
            ASSERT_EQ(values.size(), 3u);
            EXPECT_EQ(values[1], 96) << c.what;
            EXPECT_EQ(values[2], 48) << c.what;
        }
        for (const auto& p : performs) EXPECT_EQ(p.values, (std::vector<double>{8, 0})) << c.what;
        OnManager([&] {
            for (const Value& b : blocks) instance_destroy(b);
            layer_destroy(layer);
        });
    }
}

// ---- stencil shapes ---------------------------------------------------------------------------

TEST_F(TorvRenderTest, ACurvedSurfaceMarksNothingItsSegmentsMarkThemselves)
{
    game_test::ShaderRecorder recording({"draw_sprite_ext"});
    OnManager([&] {
        const Value s = Surface(kFar, kFar, 10, 2, 0, 15, 0);
        s[wd_arc] = true;
        with(s, [] { game::water_torv_stencil(); });
        instance_destroy(s);
    });
    EXPECT_TRUE(recording.Calls().empty());
}

TEST_F(TorvRenderTest, AStencilShapeIsTheBodyGrownTowardsItsJoinsAndAStripPerWarblingSide)
{
    struct Case {
        const char* what;
        bool torv;
        int warble, join;
        // Each draw: x, y, xscale, yscale, angle.
        std::vector<std::vector<double>> draws;
    };
    const double px = kAway + 100, py = kAway + 50;
    const std::vector<Case> cases = {
        {"plain", true, 0, 0, {{px, py, 10, 2, 0}}},
        {"joined right", true, 0, 8, {{px + 0.5, py, 10 + 1.0 / 8, 2, 0}}},
        // All four warble, the bottom joined: the body grows down, three strips.
        {"three strips", true, 15, 2,
         {{px, py + 0.5, 10, 2 + 1.0 / 8, 0}, {px, py - 8, 10, 2, 0}, {px - 40, py, 2, 2, 0}, {px + 40, py, 2, 2, 0}}},
        // A plain pool: its body and its top strip, never a join.
        {"pool", false, 0, 0, {{px, py, 10, 2, 0}, {px, py - 8, 10, 2, 0}}},
    };
    for (const Case& c : cases) {
        game_test::ShaderRecorder recording({"draw_sprite_ext"});
        OnManager([&] {
            Value s;
            if (c.torv) {
                s = Surface(px, py, 10, 2, 0, c.warble, c.join);
            } else {
                s = instance_create_depth(px, py, 0, game::obj_water);
                s[sprite_index] = game::spr_solid;
                s[image_xscale] = 10;
                s[image_yscale] = 2;
            }
            with(s, [] { game::water_torv_stencil(); });
            instance_destroy(s);
        });
        const auto& calls = recording.Calls();
        ASSERT_EQ(calls.size(), c.draws.size()) << c.what;
        for (size_t i = 0; i < calls.size(); ++i) {
            const std::vector<double>& v = calls[i].values;
            ASSERT_EQ(v.size(), 9u);
            const std::vector<double> got = {v[2], v[3], v[4], v[5], v[6]};
            for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.draws[i][k], 1e-3) << c.what << " draw " << i;
            EXPECT_EQ(v[7], 16777215) << c.what;
        }
    }
}

} // namespace

} // namespace torv_render_test
