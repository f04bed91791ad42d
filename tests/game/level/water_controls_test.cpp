// The water renderers on the sample game as it ships, in a playing room:
// the members, palettes and statics of a construction, the surfaces kept
// alive and sized, what one renderer's pass writes into its geometry and
// parameter surfaces and where its liquid shows, the drop passes for a
// camera width, the uniforms of the full-view pass and the frame clock, the
// masks' lists, and the switches of the torv water script.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace water_test {

namespace {

using namespace kit;

// Used bare, one of these handles reads or writes the variable of whichever instance is self, so
// cam_w = 480 reaches the manager only inside an OnManager body. Used as an index, as in
// r[pool_surf], the same kind of handle names a member of a struct or an instance.
Var water_controls{"water_controls"}, slime_controls{"slime_controls"}, should_draw_water{"should_draw_water"},
    cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, working_tiles{"working_tiles"};
Var pool_type{"pool_type"}, drop_type{"drop_type"}, geyser_type{"geyser_type"}, glow_dist{"glow_dist"},
    timer{"timer"}, surface{"surface"}, pool_surf{"pool_surf"}, geyser_surf{"geyser_surf"},
    drops_surf{"drops_surf"}, drops_ping_pong_surf{"drops_ping_pong_surf"}, buffer{"buffer"}, vbuff{"vbuff"},
    vFormat{"vFormat"}, default_format{"default_format"}, masks{"masks"}, tilemasks{"tilemasks"},
    use_stencil_test{"use_stencil_test"}, sdf_mode{"sdf_mode"}, body_color{"body_color"};
// Methods are reached through the same kind of handle as data: r[GetSurface] fetches the method
// and the parentheses call it. That is why Build can take BuildPoolsBuffer as an argument and a
// case table can pair it with the surface it draws into.
Var GetSurface{"GetSurface"}, BuildPoolsBuffer{"BuildPoolsBuffer"}, BuildGeysersBuffer{"BuildGeysersBuffer"}, BuildDropsBuffer{"BuildDropsBuffer"},
    WriteWaterGeysers{"WriteWaterGeysers"}, WriteToSurface{"WriteToSurface"}, RenderSDF{"RenderSDF"}, Reload{"Reload"}, ClearMasks{"ClearMasks"},
    AddMask{"AddMask"}, SetStencilTesting{"SetStencilTesting"}, get_s_cap_col{"get_s_cap_col"},
    get_s_bot_col{"get_s_bot_col"}, get_body_col{"get_body_col"}, get_glow_col{"get_glow_col"};
Var x{"x"}, y{"y"}, sprite_index{"sprite_index"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    image_angle{"image_angle"}, origin{"origin"}, bottom{"bottom"}, cap_top{"cap_top"}, tl{"tl"}, tr{"tr"},
    br{"br"}, bl{"bl"}, visible{"visible"}, scaling_f{"scaling_f"}, wd_join{"wd_join"}, warble_top{"warble_top"}, warble_bottom{"warble_bottom"},
    warble_left{"warble_left"}, warble_right{"warble_right"}, tilemap{"tilemap"}, layer_id{"layer_id"};
// These belong to the whole game rather than to the manager, and the fixture's list of kept
// manager variables does not include them. A test that changes one, such as hitbox_visible or
// water_torv_alt, sets it back itself before it ends.
GlobalVar hitbox_visible{"hitbox_visible"}, debug_water_surface_texture{"debug_water_surface_texture"}, water_torv_alt{"water_torv_alt"},
    water_torv_drop{"water_torv_drop"}, application_surface{"application_surface"}, delta_time{"delta_time"};
Var k{"k"};
Builtin instance_deactivate_object_b{"instance_deactivate_object"}, room_goto{"room_goto"}, event_perform{"event_perform"}, gpu_set_stencil_enable{"gpu_set_stencil_enable"}, surface_has_depth{"surface_has_depth"}, gpu_set_ztestenable{"gpu_set_ztestenable"}, layer_exists{"layer_exists"}, gpu_set_blendenable{"gpu_set_blendenable"};

Builtin instance_create_depth{"instance_create_depth"}, instance_destroy{"instance_destroy"},
    surface_create{"surface_create"}, surface_free{"surface_free"}, surface_exists{"surface_exists"},
    surface_get_width{"surface_get_width"}, surface_get_height{"surface_get_height"},
    surface_get_format{"surface_get_format"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, draw_clear_alpha{"draw_clear_alpha"},
    buffer_create{"buffer_create"}, buffer_delete{"buffer_delete"}, buffer_get_surface{"buffer_get_surface"},
    buffer_get_size{"buffer_get_size"}, buffer_poke{"buffer_poke"}, array_length{"array_length"},
    array_push{"array_push"}, gpu_set_alphatestenable{"gpu_set_alphatestenable"},
    gpu_get_alphatestenable{"gpu_get_alphatestenable"}, layer_create{"layer_create"},
    layer_tilemap_create{"layer_tilemap_create"}, tilemap_set{"tilemap_set"},
    layer_set_visible{"layer_set_visible"}, layer_get_id{"layer_get_id"}, layer_get_name{"layer_get_name"},
    layer_destroy{"layer_destroy"}, shader_get_uniform{"shader_get_uniform"};

// The type argument for buffer_poke. Offsets given with it are in bytes, so float number n of a
// buffer lies at 4 * n.
constexpr int kF32 = 8;
// The colour getters scale by 1/255.
constexpr double kByte = 1.0 / 255.0;

// The bytes of a surface, as the engine's buffer read gives them.
std::string SurfaceBytes(const Value& s, int32_t bytesPerTexel)
{
    // The first factor is widened so that the whole product is computed in 64 bits. The texel size
    // comes from the caller and is not looked up from the surface's format: 4 for an ordinary
    // colour surface, 4 * channels for a float one. The parameter surface, for example, gives 1024
    // * 3 * 4 = 12288 bytes.
    const int64_t n = int64_t{surface_get_width(s).Int()} * surface_get_height(s).Int() * bytesPerTexel;
    const Value b = buffer_create(n, 0, 1);
    buffer_get_surface(b, s, 0);
    // The pointer belongs to the engine and is good only while the buffer exists, so the bytes are
    // copied into the string before buffer_delete. A buffer that cannot be found, or has no data,
    // gives an empty string.
    const IBuffer* raw = Buffer_GetByIndex(b.Int());
    std::string out = raw != nullptr && raw->m_pData != nullptr
                          ? std::string(reinterpret_cast<const char*>(raw->m_pData), raw->m_Size)
                          : std::string();
    buffer_delete(b);
    return out;
}

// The floats of a float surface.
std::vector<float> SurfaceFloats(const Value& s, int32_t channels)
{
    // The result is row by row with the channels of a texel side by side, so channel c of texel
    // (x, y) is at (y * width + x) * channels + c. Asking for the wrong number of channels would
    // shift all those positions.
    const std::string bytes = SurfaceBytes(s, 4 * channels);
    std::vector<float> out(bytes.size() / 4);
    // Copying the bytes avoids reading floats through a char pointer, which the language's
    // aliasing and alignment rules do not allow.
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// The floats of an engine buffer.
std::vector<float> BufferFloats(const Value& b)
{
    // Reads the engine's memory as it stands at the time of the call and returns a copy, so later
    // pokes do not show in it. An unknown buffer gives an empty vector, and callers check the size
    // before they index.
    const IBuffer* raw = Buffer_GetByIndex(b.Int());
    std::vector<float> out(raw != nullptr ? raw->m_Size / 4 : 0);
    if (!out.empty()) std::memcpy(out.data(), raw->m_pData, out.size() * 4);
    return out;
}

// Turns a script array into a vector that can be compared whole with a literal, order kept. The
// comparison is then exact, so expected colours are written as 37 * kByte, the same multiplication
// the getters do; 37 / 255.0 may round differently for some components.
std::vector<double> Numbers(const Value& array)
{
    std::vector<double> out;
    for (int32_t i = 0; i < array.ArrayLength(); ++i) out.push_back(Value(array[i]).Real());
    return out;
}

// The warble mask of one instance.
int64_t with_flags(const Value& instance)
{
    // The flags the tests expect lie between 0 and 15, so -1 stands out if the body of the with
    // ran for no instance at all.
    int64_t out = -1;
    with(instance, [&] { out = game::water_torv_flags().Int64(); });
    return out;
}

// A shader as the recording sees it set.
int64_t ShaderKey(const Value& shader)
{
    return shader.Int64();
}

// The tests of a suite share one game (the boot is most of a test's time):
// each test's instances go at its end and the manager's variables the tests
// set are put back.
class WaterTest : public manager_test::ManagerGame {
protected:
    // The sample booted into its first playing room, a frame run there.
    void SetUp() override
    {
        // When an earlier test has left its game behind, the boot and the walk to the room are
        // skipped and only the bookkeeping below runs. The game must therefore be left in this
        // same room, which TearDown checks before it keeps one.
        if (!TakeKeptGame()) {
            ASSERT_TRUE(BootSample());
            ASSERT_EQ(RunOn(Manager(), [] { room_goto(game::rm_w1_l1_00); }), "");
            // The room change is not finished when room_goto returns, so frames are run until the
            // name matches. The limit of 20 keeps a room that is never reached from hanging the
            // test, and the assertion after the loop reports it.
            for (int i = 0; i < 20 && CurrentRoomName() != "rm_w1_l1_00"; ++i) ASSERT_TRUE(RunFrames(1));
            ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
            ASSERT_TRUE(RunFrames(1));
        }
        // The list is taken once the room is settled and before the test makes anything, so it
        // holds exactly the room's own instances. TearDown destroys whatever is not on it,
        // including what a test left behind when an assertion cut it short.
        ids_ = InstanceIds();
        KeepManagerVars({&cam_x, &cam_y, &cam_w, &cam_h, &should_draw_water, &working_tiles});
    }
    void TearDown() override
    {
        // A game that has stopped, lost its manager or moved to another room is neither tidied nor
        // kept, so a disturbed state is not handed on to the next test.
        if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_w1_l1_00") {
            DestroyInstancesOtherThan(ids_);
            // This has to come before the two Reload calls: Reload builds the mask list from
            // working_tiles, and a test may have put a list of its own there. In the other order
            // the renderers would keep masks of the test's layers.
            RestoreManagerVars();
            // The renderers' masks from the room's own tile layers again, as
            // the room start took them.
            EXPECT_EQ(OnManager([] {
                          water_controls[Reload]();
                          slime_controls[Reload]();
                      }),
                      "");
            KeepGame();
        }
    }
    // Runs body with the game manager as self; its error text or "".
    template <class Body>
    std::string OnManager(const Body& body)
    {
        // An ASSERT inside body leaves only that lambda, and the script error text can still be
        // "", so the outer check passes and the test goes on after it. The body must return void
        // for ASSERT to compile. Cleanup at the end of such a body may be skipped, which TearDown
        // makes up for as far as instances and kept variables go.
        return RunOn(Manager(), body);
    }

private:
    std::vector<int32_t> ids_;
};

// ---- the renderer object ---------------------------------------------------------------

TEST_F(WaterTest, AConstructionTakesItsKindsAndPaletteFromItsArguments)
{
    struct Case {
        const char* what;
        // A function rather than a finished value, so that the construction happens inside the
        // OnManager body with the manager as self and not while the table is being filled.
        std::function<Value()> make;
        double pool, drop, geyser, glow;
        std::vector<double> body;
    };
    const std::vector<double> water_body = {37 * kByte, 226 * kByte, 205 * kByte, 0.5};
    const std::vector<double> slime_body = {140 * kByte, 214 * kByte, 18 * kByte, 0.8};
    // The rows separate what each argument decides. The pool object alone chooses the geyser kind,
    // the glow distance and the palette: with only the slime pool given, the drop kind stays 237
    // while the geyser becomes 102 and the glow 8. A pool object that is not the slime one, as in
    // the last row, gets the water values, and undefined counts as not given.
    const std::vector<Case> cases = {
        {"no arguments", [] { return New(game::WaterControls); }, 238, 237, 103, 0, water_body},
        {"undefined twice", [] { return New(game::WaterControls, undefined, undefined); }, 238, 237, 103, 0,
         water_body},
        {"the slime kinds", [] { return New(game::WaterControls, game::obj_slime_pool, game::obj_slime_node); }, 193,
         192, 102, 8, slime_body},
        {"the slime pool alone", [] { return New(game::WaterControls, game::obj_slime_pool); }, 193, 237, 102, 8,
         slime_body},
        {"another pool object", [] { return New(game::WaterControls, game::obj_water_torv); }, 236, 237, 102, 0,
         water_body},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(OnManager([&] {
                      const Value r = c.make();
                      EXPECT_EQ(Value(r[pool_type]).Real(), c.pool) << c.what;
                      EXPECT_EQ(Value(r[drop_type]).Real(), c.drop) << c.what;
                      EXPECT_EQ(Value(r[geyser_type]).Real(), c.geyser) << c.what;
                      EXPECT_EQ(Value(r[glow_dist]).Real(), c.glow) << c.what;
                      EXPECT_EQ(Value(r[sdf_mode]).Real(), 6) << c.what;
                      EXPECT_EQ(Numbers(r[get_body_col]()), c.body) << c.what;
                      // A construction makes no surfaces; the member holds -1 until the first
                      // GetSurface. Tests that read a surface of a new renderer therefore call
                      // GetSurface or a pass first.
                      EXPECT_EQ(Value(r[surface]).Real(), -1) << c.what;
                      EXPECT_TRUE(Value(r[use_stencil_test]).Truth()) << c.what;
                  }),
                  "");
    }
    // The water palette's cap and glow; a colour changed later shows at the next call.
    ASSERT_EQ(OnManager([&] {
                  const Value r = New(game::WaterControls);
                  EXPECT_EQ(Numbers(r[get_s_cap_col]()), (std::vector<double>{1, 1, 1, 1}));
                  EXPECT_EQ(Numbers(r[get_glow_col]()), (std::vector<double>{1, 1, 1, 0}));
                  EXPECT_EQ(Numbers(r[get_s_bot_col]()),
                            (std::vector<double>{152 * kByte, 220 * kByte, 1, 0.8}));
                  // Script colours keep red in the lowest byte, so 255 is pure red and reads back
                  // as 1, 0, 0. The alpha of 0.5 is held apart from the colour and stays. The
                  // getter has to compute from the member at each call; a cached array would still
                  // show the old colour.
                  r[body_color] = 255;
                  EXPECT_EQ(Numbers(r[get_body_col]()), (std::vector<double>{1, 0, 0, 0.5}));
              }),
              "");
}

// Because the parameter buffer is one for all renderers, counts that one pass writes are still
// there when the next renderer starts, and each pass has to write its own counts before it
// uploads. The third renderer is made here, after the game's two, to show that a late construction
// joins the same statics.
TEST_F(WaterTest, EveryRendererSharesTheStaticsTheFirstOneMade)
{
    ASSERT_EQ(OnManager([&] {
                  const Value a = water_controls, b = slime_controls, c = New(game::WaterControls);
                  for (const Var* shared : {&buffer, &vbuff, &vFormat, &default_format}) {
                      EXPECT_TRUE(Value(a[*shared]) == Value(b[*shared]));
                      EXPECT_TRUE(Value(a[*shared]) == Value(c[*shared]));
                  }
                  // Three rows of 1024 floats: 3 * 1024 * 4 = 12288 bytes. The rows start at bytes
                  // 0, 4096 and 8192, which is where other tests poke their counts.
                  EXPECT_EQ(buffer_get_size(a[buffer]).Real(), 12288);
              }),
              "");
}

TEST_F(WaterTest, GetSurfaceKeepsTheFiveSurfacesAtTheirSizes)
{
    ASSERT_EQ(OnManager([&] {
                  const Value r = New(game::WaterControls);
                  cam_w = 480;
                  cam_h = 270;
                  const Value param = r[GetSurface]();
                  EXPECT_TRUE(param == Value(r[surface]));
                  // The parameter surface has the shape of the shared buffer, 1024 texels by 3
                  // rows, and does not depend on the camera. That is why it outlives the changes
                  // of camera size below while the other four are remade.
                  EXPECT_EQ(surface_get_width(param).Real(), 1024);
                  EXPECT_EQ(surface_get_height(param).Real(), 3);
                  EXPECT_EQ(surface_get_format(param).Real(), 10);
                  for (const Var* s : {&pool_surf, &geyser_surf, &drops_surf, &drops_ping_pong_surf}) {
                      EXPECT_EQ(surface_get_width(r[*s]).Real(), 480);
                      EXPECT_EQ(surface_get_height(r[*s]).Real(), 270);
                      EXPECT_EQ(surface_get_format(r[*s]).Real(), 15);
                  }
                  // A second call makes nothing.
                  const Value pools = r[pool_surf], drops = r[drops_surf];
                  r[GetSurface]();
                  EXPECT_TRUE(Value(r[pool_surf]) == pools);
                  EXPECT_TRUE(Value(r[drops_surf]) == drops);
                  // A change of height alone keeps them; of width, remakes all but the parameter surface.
                  cam_h = 300;
                  r[GetSurface]();
                  EXPECT_TRUE(Value(r[pool_surf]) == pools);
                  EXPECT_EQ(surface_get_height(r[pool_surf]).Real(), 270);
                  // Width is what triggers the remake, but the new surfaces take both current
                  // sizes: the height of 300 that was passed over a moment ago appears only now,
                  // together with the width of 640.
                  cam_w = 640;
                  r[GetSurface]();
                  EXPECT_TRUE(Value(r[surface]) == param);
                  for (const Var* s : {&pool_surf, &geyser_surf, &drops_surf, &drops_ping_pong_surf}) {
                      EXPECT_EQ(surface_get_width(r[*s]).Real(), 640);
                      EXPECT_EQ(surface_get_height(r[*s]).Real(), 300);
                  }
                  // A lost drops surface remakes both of the pair; a lost ping-pong one alone is remade.
                  surface_free(r[drops_surf]);
                  r[GetSurface]();
                  EXPECT_TRUE(surface_exists(r[drops_surf]).Truth());
                  EXPECT_TRUE(surface_exists(r[drops_ping_pong_surf]).Truth());
                  surface_free(r[drops_ping_pong_surf]);
                  r[GetSurface]();
                  EXPECT_TRUE(surface_exists(r[drops_ping_pong_surf]).Truth());
                  cam_w = 480;
                  cam_h = 270;
              }),
              "");
}

// ---- one frame without water -----------------------------------------------------------

TEST_F(WaterTest, WithoutWaterAPassChangesNoPixelAndWritesCountsOfZero)
{
    ASSERT_EQ(OnManager([&] {
                  const Value r = water_controls;
                  cam_x = 0;
                  cam_y = 0;
                  const Value w = cam_w, h = cam_h;
                  // Counts left over from an earlier frame.
                  for (int row = 0; row < 3; ++row) buffer_poke(r[buffer], row * 4096, kF32, 7.0);
                  const Value target = surface_create(w, h);
                  surface_set_target(target);
                  draw_clear_alpha(0x336699, 0.75);
                  surface_reset_target();
                  // Read only after the target is reset, when the clear is complete. The clear
                  // colour has different red, green and blue bytes and a partial alpha, so a
                  // change to any one channel, or a swap of two, would alter the bytes compared.
                  const std::string before = SurfaceBytes(target, 4);
                  gpu_set_ztestenable(false);
                  surface_set_target(target);
                  r[RenderSDF](0, 0);
                  slime_controls[RenderSDF](0, 0);
                  surface_reset_target();
                  gpu_set_ztestenable(true);
                  EXPECT_TRUE(SurfaceBytes(target, 4) == before) << "no water, no pixel drawn";
                  // The surface is read as one float per texel, so row r starts at index r * 1024.
                  // Only the first float of each row, its count, is checked. The 7.0 poked there
                  // beforehand must have been replaced by 0, or the pass would be working from
                  // counts of an earlier frame.
                  const std::vector<float> params = SurfaceFloats(r[surface], 1);
                  ASSERT_EQ(params.size(), 3u * 1024);
                  for (int row = 0; row < 3; ++row) EXPECT_EQ(params[row * 1024], 0.0f) << "row " << row;
                  surface_free(target);
              }),
              "");
}

TEST_F(WaterTest, WholeFramesAreTheSameWithTheLiquidsDrawnOrNot)
{
    // The room holds no liquid: a frame with the pass and one without
    // leave the same picture (the frames are stepped, the room still: its
    // onions, which breathe from frame to frame, are set aside).
    KeepRasterizing();
    ASSERT_EQ(OnManager([&] { instance_deactivate_object_b(game::obj_onion); }), "");
    // Draws one frame with the liquids on or off and returns its pixels. The flag is set and the
    // picture read in two separate manager bodies, with the frame run between them. Each call
    // advances the game by a frame, so two results are alike only if the room itself stands still.
    auto frame = [&](bool draw) {
        std::string pixels;
        EXPECT_EQ(OnManager([&] { should_draw_water = draw; }), "");
        EXPECT_TRUE(RunFrames(1));
        EXPECT_EQ(OnManager([&] { pixels = SurfaceBytes(Value(application_surface), 4); }), "");
        return pixels;
    };
    // The title may still be easing in after the boot (how many frames the
    // boot takes depends on the sample's content): wait, with a generous
    // deadline, until two frames without the pass are alike.
    std::string without = frame(false);
    for (int settle = 0; settle < 600; ++settle) {
        const std::string next = frame(false);
        const bool still = next == without;
        // The newest frame replaces the reference before the loop may stop, so the picture
        // compared with the drawn frame below is the one directly before it. If the room never
        // settles the loop simply ends, and the comparison decides.
        without = next;
        if (still) break;
    }
    const std::string with = frame(true);
    // Two failed reads would both be empty and compare equal, so an empty picture has to fail
    // first.
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(with == without);
    // The pass's stencil is the application surface's own.
    ASSERT_EQ(OnManager([&] { EXPECT_TRUE(surface_has_depth(application_surface).Truth()); }), "");
}

TEST_F(WaterTest, TheClocksCountFramesOfSixtyASecondTheSlimeAtFourFifths)
{
    double water0 = 0, slime0 = 0, water1 = 0, slime1 = 0, dt = 0;
    ASSERT_EQ(OnManager([&] {
                  should_draw_water = true;
                  water0 = Value(Value(water_controls)[timer]).Real();
                  slime0 = Value(Value(slime_controls)[timer]).Real();
              }),
              "");
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(OnManager([&] {
                  water1 = Value(Value(water_controls)[timer]).Real();
                  slime1 = Value(Value(slime_controls)[timer]).Real();
                  dt = Value(delta_time).Real();
              }),
              "");
    // Two frames of the stepped clock are 33,334 microseconds.
    ASSERT_NEAR(dt * 2, 33334, 1);
    // One frame is 16,667 microseconds, which at sixty a second is 1.00002 of a clock unit. Two
    // frames give 2.00004, and at four fifths 1.600032, both within the tolerance of 0.0001 that
    // allows for the rounded frame time.
    EXPECT_NEAR(water1 - water0, 2.0, 1e-4);
    EXPECT_NEAR(slime1 - slime0, 1.6, 1e-4);
    // Not drawn, the clocks stand.
    ASSERT_EQ(OnManager([&] { should_draw_water = false; }), "");
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(OnManager([&] {
                  // Exact equality is meant: with the pass off the clock is not stepped at all, so
                  // not even a rounding difference may appear.
                  EXPECT_EQ(Value(Value(water_controls)[timer]).Real(), water1);
                  EXPECT_EQ(Value(Value(slime_controls)[timer]).Real(), slime1);
                  should_draw_water = true;
              }),
              "");
}

// ---- the drop passes -------------------------------------------------------------------

TEST_F(WaterTest, TheDropPassesDoubleTheirStepUpToTheCameraWidthAndSwapOnAnOddCount)
{
    // The number of passes is how often 1 must be doubled to reach the width: 256 is 2 to the 8th,
    // 480 needs 512 and so 9, 640 needs 1024 and so 10. A width of 1 needs none. The cases cover
    // both an even and an odd count, which decides the swap.
    struct Case {
        int width, passes;
    };
    // Each case is a new renderer's first call: its new surfaces are not
    // known to hold anything, so every pass is drawn (later calls over a
    // field without drops draw none, see KnownSurfacesTest).
    for (const Case c : {Case{1, 0}, Case{256, 8}, Case{480, 9}, Case{640, 10}}) {
        // Declared inside the loop so that each width starts with an empty record and the calls of
        // one case are not counted in the next.
        game_test::ShaderRecorder recording;
        int64_t f_factor = -1;
        bool swapped = false, alpha_test_after = false;
        ASSERT_EQ(OnManager([&] {
                      cam_w = c.width;
                      cam_h = 144;
                      const Value r = New(game::WaterControls);
                      r[GetSurface]();
                      f_factor = shader_get_uniform(game::shd_drop_propagation, "f_factor"_s).Int64();
                      // The handle is remembered after GetSurface, which makes the surface, and
                      // before the passes. Each pass reads one of the pair and writes the other,
                      // so after an odd number the result lies in the partner and the two members
                      // trade handles to keep drops_surf naming it.
                      const Value first = r[drops_surf];
                      gpu_set_alphatestenable(false);
                      r[BuildDropsBuffer](0, 0);
                      // Alpha testing was switched off just before the call, so finding it on
                      // shows that the method sets it rather than leaving the caller's state.
                      alpha_test_after = gpu_get_alphatestenable().Truth();
                      swapped = !(Value(r[drops_surf]) == first);
                      cam_w = 480;
                      cam_h = 270;
                  }),
                  "");
        std::vector<double> steps;
        int dims = 0;
        for (const game_test::ShaderRecorder::Call& call : recording.Calls()) {
            // Everything recorded is sorted by shader first and then by handle: the step uniform
            // is collected in order, and any other uniform of this shader counts as a size. The
            // expected two sizes hold for every width, including the one without passes, so they
            // are set outside the loop over passes.
            if (!call.IsUniform() || call.shader != ShaderKey(game::shd_drop_propagation)) continue;
            if (call.handle == f_factor) {
                steps.push_back(call.values.at(0));
            } else {
                ++dims;
            }
        }
        std::vector<double> expected;
        // For a width of 480 this gives 1, 2, 4 and so on to 256, nine steps that together reach
        // 511 texels, enough to carry a record from one edge to the other.
        for (int i = 0; i < c.passes; ++i) expected.push_back(std::ldexp(1.0, i));
        EXPECT_EQ(steps, expected) << "width " << c.width;
        EXPECT_EQ(dims, 2) << "the two sizes, once, width " << c.width;
        EXPECT_EQ(swapped, c.passes % 2 == 1) << "width " << c.width;
        EXPECT_TRUE(alpha_test_after) << "width " << c.width;
    }
}

TEST_F(WaterTest, TheDropPassesLeaveEveryTexelTheRecordOfItsNearestDrop)
{
    ASSERT_EQ(OnManager([&] {
                  cam_w = 256;
                  cam_h = 144;
                  const Value r = New(game::WaterControls);
                  r[GetSurface]();
                  std::vector<Value> drops;
                  for (const auto& [dx, dy] : {std::pair{40, 40}, std::pair{200, 100}}) {
                      const Value d = instance_create_depth(dx, dy, 0, game::obj_water_node);
                      // The sprite is replaced by the 16 x 16 solid one and the scales are fixed
                      // below, so the size in the record is known: 8, half the sprite's width.
                      // With the random size of the Create event the expected texels could not be
                      // written down.
                      d[sprite_index] = game::spr_solid;
                      // The drop's Create draws a size of its own.
                      d[image_xscale] = 1;
                      d[scaling_f] = 1;
                      drops.push_back(d);
                  }
                  // As the game manager's Draw event runs the pass: depth testing
                  // off, blending off.
                  gpu_set_ztestenable(false);
                  // The four floats of a texel are data, not a colour. With blending on, a new
                  // record would be mixed with what the surface already holds and the positions
                  // would come out wrong.
                  gpu_set_blendenable(false);
                  r[BuildDropsBuffer](0, 0);
                  gpu_set_blendenable(true);
                  gpu_set_ztestenable(true);
                  const std::vector<float> t = SurfaceFloats(r[drops_surf], 4);
                  ASSERT_EQ(t.size(), 256u * 144 * 4);
                  int wrong = 0;
                  // Rows are sampled every 7 and columns every 5, 21 * 52 = 1092 texels, instead
                  // of all 36,864. Neither step divides a power of two, so the samples do not line
                  // up with the steps of the passes.
                  for (int py = 0; py < 144; py += 7) {
                      for (int px = 0; px < 256; px += 5) {
                          // Distances are measured from the centre of the texel, hence the half.
                          // At texel (0, 0) the first drop is about 56 away and the second about
                          // 223, so the record of the first, 40, 40, 8, 1, is expected there.
                          const double a = std::hypot(px + 0.5 - 40, py + 0.5 - 40);
                          const double b = std::hypot(px + 0.5 - 200, py + 0.5 - 100);
                          if (std::fabs(a - b) < 4) continue; // near the bisector either will do
                          const float* at = &t[(static_cast<size_t>(py) * 256 + px) * 4];
                          const std::vector<float> got(at, at + 4);
                          const std::vector<float> want = a < b ? std::vector<float>{40, 40, 8, 1}
                                                                : std::vector<float>{200, 100, 8, 1};
                          // The counter rises for each wrong texel, but only the first three are
                          // printed, so a broken field does not flood the log. The check after the
                          // loops still sees the full count.
                          if (got != want && ++wrong <= 3) {
                              ADD_FAILURE() << px << "," << py << ": " << got[0] << " " << got[1] << " " << got[2]
                                            << " " << got[3];
                          }
                      }
                  }
                  EXPECT_EQ(wrong, 0);
                  for (const Value& d : drops) instance_destroy(d);
              }),
              "");
}

// ---- surfaces known to be as their draws would leave them -----------------------------

// A renderer's drop and geometry stages run as the game manager's Draw event
// runs them (depth testing and blending off) on a camera of 480 x 144, which
// takes nine drop passes (odd: the drops surfaces trade handles each time).
class KnownSurfacesTest : public WaterTest {
protected:
    // kPasses follows from kWidth: 480 needs nine doublings to reach 512. Change the width and
    // this count, and whether the handles trade, must be worked out again.
    static constexpr int kWidth = 480, kHeight = 144, kPasses = 9;

    void SetUp() override
    {
        WaterTest::SetUp();
        KeepRasterizing(); // the passes' surfaces are read back
        ASSERT_EQ(OnManager([&] {
                      cam_w = kWidth;
                      cam_h = kHeight;
                      // A renderer of the test's own rather than the game's, so no earlier frame
                      // has drawn into its surfaces and the first Build starts from surfaces whose
                      // contents are not known.
                      renderer = New(game::WaterControls);
                      renderer[GetSurface]();
                  }),
                  "");
    }
    void TearDown() override
    {
        EXPECT_EQ(OnManager([&] {
                      // The fixture object lives on after TearDown, so the reference is dropped
                      // here, inside a manager body, before the base class may keep the game for
                      // the next test.
                      renderer = Value();
                      cam_w = 480;
                      cam_h = 270;
                  }),
                  "");
        WaterTest::TearDown();
    }

    // One call of the method with blending on or off; the number of drop
    // passes drawn (the steps set) and whether the drops surfaces traded.
    std::pair<int, bool> Build(const Var& method, bool blend = false)
    {
        // The recorder lives for this one call, so the count below belongs to a single Build.
        // Depth testing and blending are both switched on again afterwards, whatever they were
        // before.
        game_test::ShaderRecorder recording;
        int64_t f_factor = -1;
        bool traded = false;
        EXPECT_EQ(OnManager([&] {
                      f_factor = shader_get_uniform(game::shd_drop_propagation, "f_factor"_s).Int64();
                      const Value first = renderer[drops_surf];
                      gpu_set_ztestenable(false);
                      gpu_set_blendenable(blend);
                      renderer[method](0, 0);
                      gpu_set_blendenable(true);
                      gpu_set_ztestenable(true);
                      traded = !(Value(renderer[drops_surf]) == first);
                  }),
                  "");
        int passes = 0;
        for (const game_test::ShaderRecorder::Call& call : recording.Calls()) {
            // One step is set per pass drawn, so counting the step uniform counts the passes. The
            // trade of handles is reported separately because it happens even when no pass is
            // drawn.
            passes += call.IsUniform() && call.handle == f_factor;
        }
        return {passes, traded};
    }

    // Whether every texel of the member's surface is the given record.
    bool AllAre(const Var& member, const std::vector<float>& texel)
    {
        bool all = false;
        EXPECT_EQ(OnManager([&] {
                      const std::vector<float> t = SurfaceFloats(renderer[member], 4);
                      // The size is checked first: a failed read gives no floats, and a loop over
                      // nothing would otherwise report that all texels match. The texel passed in
                      // must have four values, since only as many as it holds are compared, and
                      // they are compared exactly.
                      all = t.size() == size_t{kWidth} * kHeight * 4;
                      for (size_t i = 0; all && i < t.size(); i += 4) {
                          all = std::equal(texel.begin(), texel.end(), t.begin() + static_cast<ptrdiff_t>(i));
                      }
                  }),
                  "");
        return all;
    }

    // Fills the member's surface with a colour, as other code might.
    void PaintOver(const Var& member)
    {
        // Clearing through the ordinary render target is a write the renderer did not make. What
        // it had noted about the surface no longer holds, and the next Build has to draw it again.
        EXPECT_EQ(OnManager([&] {
                      surface_set_target(renderer[member]);
                      draw_clear_alpha(0x336699, 0.5);
                      surface_reset_target();
                  }),
                  "");
    }

    Value renderer;
};

// What is followed here is when the passes may be left out: both surfaces of the pair must be
// known empty, blending must be off and there must be no drop. Breaking any one of these brings
// back all nine passes, not just some of them. The steps depend on each other's leftovers, so
// their order matters.
TEST_F(KnownSurfacesTest, DropPassesOverAFieldKnownEmptyAreLeftOutAndEveryTexelStaysAsThePassesWouldLeaveIt)
{
    const std::vector<float> none = {0, 0, 0, 0};
    // The first time both surfaces are drawn.
    EXPECT_EQ(Build(BuildDropsBuffer), std::make_pair(kPasses, true));
    EXPECT_TRUE(AllAre(drops_surf, none) && AllAre(drops_ping_pong_surf, none));
    // Both are now known to hold no record: passes over an empty field
    // would write zero over zero, so none is drawn (0 where the Part draws
    // nine), and the handles still trade on the odd count.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Build(BuildDropsBuffer), std::make_pair(0, true)) << "frame " << frame;
    }
    EXPECT_TRUE(AllAre(drops_surf, none) && AllAre(drops_ping_pong_surf, none));

    // Written by anything else, a surface is no longer known: the passes
    // run and overwrite it as ever.
    PaintOver(drops_ping_pong_surf);
    // Only the ping-pong surface was painted, and one unknown surface is enough for the full nine.
    // The check after it covers both, so no texel of the paint may be left in either.
    EXPECT_EQ(Build(BuildDropsBuffer), std::make_pair(kPasses, true));
    EXPECT_TRUE(AllAre(drops_surf, none) && AllAre(drops_ping_pong_surf, none));

    // A drop: every pass runs and its record spreads.
    Value drop;
    ASSERT_EQ(OnManager([&] {
                  drop = instance_create_depth(40, 40, 0, game::obj_water_node);
                  drop[sprite_index] = game::spr_solid;
                  // The drop's Create draws a size of its own.
                  drop[image_xscale] = 1;
                  drop[scaling_f] = 1;
              }),
              "");
    EXPECT_EQ(Build(BuildDropsBuffer), std::make_pair(kPasses, true));
    // With a single drop every texel has the same nearest one, so the whole surface must hold one
    // record. The farthest column, 479, is 439 texels from the drop at x 40, and the nine steps
    // reach 1 + 2 + ... + 256 = 511.
    EXPECT_TRUE(AllAre(drops_surf, {40, 40, 8, 1}));
    // Gone again: the ping-pong surface still holds records, so the passes
    // run once more to clear them away, then are left out.
    ASSERT_EQ(OnManager([&] { instance_destroy(drop); }), "");
    EXPECT_EQ(Build(BuildDropsBuffer), std::make_pair(kPasses, true));
    EXPECT_TRUE(AllAre(drops_surf, none) && AllAre(drops_ping_pong_surf, none));
    EXPECT_EQ(Build(BuildDropsBuffer).first, 0);

    // Blending on, a pass need not overwrite what it covers: nothing is
    // known and every pass runs.
    EXPECT_EQ(Build(BuildDropsBuffer, true).first, kPasses);
    // The second blended call shows that the first one did not mark the surfaces as known. Had it
    // done so, this one would draw fewer passes.
    EXPECT_EQ(Build(BuildDropsBuffer, true).first, kPasses);
}

TEST_F(KnownSurfacesTest, AGeometrySurfaceAsItsClearLeftItIsNotDrawnAgainUntilWrittenOrGivenAnInstance)
{
    // (The drops surface, which trades handles here, is followed by the
    // test above.)
    struct Case {
        const Var& method;
        const Var& member;
        std::vector<float> cleared;
    };
    // The two surfaces are cleared to different values: the pools to opaque black, alpha 1, and
    // the geysers to all zero. Each case has to name its own, as the same texel would be wrong for
    // the other.
    const std::vector<Case> cases = {{BuildPoolsBuffer, pool_surf, {0, 0, 0, 1}},
                                     {BuildGeysersBuffer, geyser_surf, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        const std::string what = c.member.name();
        Build(c.method);
        uint64_t stamp = 0;
        auto unchanged = [&] {
            uint64_t now = 0;
            EXPECT_EQ(OnManager([&] { now = kit::surface_write_stamp(renderer[c.member]); }), "");
            // The lambda compares the surface's write stamp with the one from its previous call
            // and then keeps the new one, so each call also moves the baseline. A stamp of 0 is
            // not accepted as unchanged, otherwise the very first comparison with the initial 0
            // could pass.
            const bool same = now != 0 && now == stamp;
            stamp = now;
            return same;
        };
        // Called only to set the baseline after the first Build; the answer is not used. The Build
        // that follows must then leave the stamp alone.
        unchanged();
        Build(c.method);
        EXPECT_TRUE(unchanged()) << what << ": not drawn into again";
        EXPECT_TRUE(AllAre(c.member, c.cleared)) << what;
        PaintOver(c.member);
        // The paint has changed the stamp too. Taking a new baseline here makes sure that the
        // difference found below comes from the renderer's own clear and not from the paint.
        unchanged();
        Build(c.method);
        EXPECT_FALSE(unchanged()) << what << ": cleared again once written";
        EXPECT_TRUE(AllAre(c.member, c.cleared)) << what;
    }
    // A pool arriving is drawn although its surface was known cleared.
    Build(BuildPoolsBuffer);
    // Declared outside the manager body because the pool has to live across the Build and be
    // destroyed in a later body. The surface is known to be cleared at this point, so only the
    // presence of an instance can cause the drawing.
    Value pool;
    ASSERT_EQ(OnManager([&] {
                  pool = instance_create_depth(100, 100, 0, game::obj_water);
                  pool[sprite_index] = game::spr_solid;
              }),
              "");
    Build(BuildPoolsBuffer);
    EXPECT_FALSE(AllAre(pool_surf, {0, 0, 0, 1})) << "the pool's record is drawn";
    ASSERT_EQ(OnManager([&] { instance_destroy(pool); }), "");
    Build(BuildPoolsBuffer);
    EXPECT_TRUE(AllAre(pool_surf, {0, 0, 0, 1})) << "and cleared away with it";
}

// ---- the full-view pass's uniforms -----------------------------------------------------

TEST_F(WaterTest, TheFullViewPassSetsItsTwelveUniformsInOrder)
{
    // Turns a recorded handle back into its name. shader_get_uniform gives -1 for a name the
    // shader lacks, and two names with one handle would fall together here, so the count of 12
    // checks that all exist and are distinct.
    std::map<int64_t, std::string> names;
    ASSERT_EQ(OnManager([&] {
                  for (const char* u : {"slots", "u_v2Dimensions", "u_screenDim", "u_camPos", "u_Timer",
                                        "is_grayscale", "u_sdf_mode", "surface_cap_col", "surface_bot_col",
                                        "body_col", "glow_dist", "surface_glow_col"}) {
                      const int64_t h = shader_get_uniform(game::shd_water, Value::String(u)).Int64();
                      EXPECT_GE(h, 0) << u;
                      names[h] = u;
                  }
                  EXPECT_EQ(names.size(), 12u);
              }),
              "");
    for (const bool death_filter_visible : {false, true}) {
        double t = 0, w = 0, h = 0, cw = 0, ch = 0, cx = 0, cy = 0;
        game_test::ShaderRecorder recording;
        ASSERT_EQ(OnManager([&] {
                      // A layer that exists is shown or hidden; one that does not exist is made
                      // only for the round that needs it visible. In the first round a missing
                      // layer thus counts the same as a hidden one, and is_grayscale must be 0
                      // either way.
                      if (layer_exists("DeathFilter"_s).Truth()) {
                          layer_set_visible("DeathFilter"_s, death_filter_visible);
                      } else if (death_filter_visible) {
                          layer_create(0, "DeathFilter"_s);
                      }
                      cam_x = 12.5;
                      cam_y = 7;
                      const Value r = slime_controls;
                      // The clock is read before the pass because the pass also steps it. The
                      // uniform is expected to carry this earlier value, so reading it afterwards
                      // would be one step off.
                      t = Value(r[timer]).Real();
                      const Value app = Value(application_surface);
                      w = surface_get_width(app).Real();
                      h = surface_get_height(app).Real();
                      cw = Value(cam_w).Real();
                      ch = Value(cam_h).Real();
                      cx = 12.5;
                      cy = 7;
                      r[RenderSDF](cam_x, cam_y);
                      cam_x = 0;
                      cam_y = 0;
                  }),
                  "");
        std::vector<std::string> order;
        std::map<std::string, std::vector<double>> values;
        for (const game_test::ShaderRecorder::Call& call : recording.Calls()) {
            if (!call.IsUniform() || call.shader != ShaderKey(game::shd_water)) continue;
            const auto found = names.find(call.handle);
            // A uniform of this shader that is not among the twelve names has no entry and ends
            // the test here. Together with the comparison of the order below, this means each is
            // set exactly once and nothing else is set.
            ASSERT_NE(found, names.end());
            order.push_back(found->second);
            values[found->second] = call.values;
        }
        EXPECT_EQ(order, (std::vector<std::string>{"slots", "u_v2Dimensions", "u_screenDim", "u_camPos", "u_Timer",
                                                   "is_grayscale", "u_sdf_mode", "surface_cap_col",
                                                   "surface_bot_col", "body_col", "glow_dist",
                                                   "surface_glow_col"}));
        // One slot per texel in a row of the parameter surface, so this number has to follow that
        // surface's width.
        EXPECT_EQ(values["slots"], std::vector<double>{1024});
        EXPECT_EQ(values["u_v2Dimensions"], (std::vector<double>{cw, ch}));
        EXPECT_EQ(values["u_screenDim"], (std::vector<double>{w, h}));
        // The shader receives the view unrounded, 12.5 and 7, whereas the geometry stages move
        // their quads by the floored view.
        EXPECT_EQ(values["u_camPos"], (std::vector<double>{cx, cy}));
        EXPECT_EQ(values["u_Timer"], std::vector<double>{t}) << "the clock before this frame's step";
        EXPECT_EQ(values["is_grayscale"], std::vector<double>{death_filter_visible ? 1.0 : 0.0});
        EXPECT_EQ(values["u_sdf_mode"], std::vector<double>{6});
        EXPECT_EQ(values["surface_cap_col"], (std::vector<double>{32 * kByte, 181 * kByte, 98 * kByte, 1}));
        EXPECT_EQ(values["surface_bot_col"], (std::vector<double>{1, 231 * kByte, 55 * kByte, 0.9}));
        EXPECT_EQ(values["body_col"], (std::vector<double>{140 * kByte, 214 * kByte, 18 * kByte, 0.8}));
        EXPECT_EQ(values["glow_dist"], std::vector<double>{8});
        EXPECT_EQ(values["surface_glow_col"], (std::vector<double>{1, 187 * kByte, 49 * kByte, 0.8}));
    }
}

// ---- one pool --------------------------------------------------------------------------

class OnePoolTest : public WaterTest {
protected:
    // The pool's surfaces and the frame are read back.
    void SetUp() override
    {
        WaterTest::SetUp();
        KeepRasterizing();
    }

    // A pool of the solid sprite (16 x 16, origin at its centre) at (100, 100),
    // scaled 4 by 2: its box spans x 68..132 and y 84..116.
    Value MakePool()
    {
        const Value pool = instance_create_depth(100, 100, 0, game::obj_water);
        pool[sprite_index] = game::spr_solid;
        // Half the box is 16 * 4 / 2 = 32 wide and 16 * 2 / 2 = 16 high. These two halves are the
        // last two numbers of the pool's record in the tests below, so changing a scale here
        // changes the expected records.
        pool[image_xscale] = 4;
        pool[image_yscale] = 2;
        return pool;
    }
    // What the water renderer's pass draws over a cleared surface of the
    // camera's size, with the camera at the room's corner: the bytes before
    // and after.
    std::pair<std::string, std::string> Pass()
    {
        std::pair<std::string, std::string> out;
        // The camera variables and the arguments of RenderSDF have to agree: some stages are
        // handed the view, while WriteWaterGeysers takes no argument and goes by the manager's
        // camera. The caller must already be inside a manager body.
        cam_x = 0;
        cam_y = 0;
        const Value target = surface_create(cam_w, cam_h);
        surface_set_target(target);
        draw_clear_alpha(0, 0);
        surface_reset_target();
        out.first = SurfaceBytes(target, 4);
        // As the game manager's Draw event runs it: depth testing off.
        gpu_set_ztestenable(false);
        surface_set_target(target);
        water_controls[RenderSDF](0, 0);
        surface_reset_target();
        gpu_set_ztestenable(true);
        out.second = SurfaceBytes(target, 4);
        surface_free(target);
        return out;
    }
    // The pixels (x, y) the pass changed.
    static std::vector<std::pair<int, int>> Changed(const std::pair<std::string, std::string>& pass, int w)
    {
        std::vector<std::pair<int, int>> out;
        for (size_t i = 0; i + 4 <= pass.first.size(); i += 4) {
            // Four bytes are one pixel, compared as a block so that a change of any channel counts
            // once. With a width of 480, byte 161552 is pixel 40388, which is x 68, y 84. The
            // width passed in must be that of the surface, or the coordinates come out wrong.
            if (pass.first.compare(i, 4, pass.second, i, 4) != 0) {
                out.push_back({static_cast<int>((i / 4) % w), static_cast<int>((i / 4) / w)});
            }
        }
        return out;
    }
};

TEST_F(OnePoolTest, ThePoolSurfaceHoldsTheRecordUnderTheQuadAndOpaqueBlackElsewhere)
{
    ASSERT_EQ(OnManager([&] {
                  const Value pool = MakePool();
                  const Value r = water_controls;
                  r[GetSurface]();
                  // A fractional view: the record's offsets floor the difference, the
                  // quad moves by the floored view.
                  gpu_set_blendenable(false);
                  // The record floors the difference: 100 - 10.5 = 89.5 gives 89 and 100 - 20.25 =
                  // 79.75 gives 79. Flooring the view first would give 90 and 80, so this
                  // fractional view tells the two ways apart. The quad does use the floored view,
                  // 10 and 20.
                  r[BuildPoolsBuffer](10.5, 20.25);
                  gpu_set_blendenable(true);
                  const int w = Value(cam_w).Int();
                  const std::vector<float> texels = SurfaceFloats(r[pool_surf], 4);
                  ASSERT_EQ(texels.size(), static_cast<size_t>(w) * Value(cam_h).Int() * 4);
                  // The box spans x 68..132 and y 84..116; the quad x 68 - 10 .. 132 - 10
                  // and y 84 - 20 - 16 .. 116 - 20 (glow 0).
                  const float record[4] = {89, 79, 32, 16};
                  int under = 0, wrong = 0;
                  for (int py = 0; py < Value(cam_h).Int(); ++py) {
                      for (int px = 0; px < w; ++px) {
                          const float* t = &texels[(static_cast<size_t>(py) * w + px) * 4];
                          // The far edges are left out: texel 121 is the last one covered and 122
                          // already holds the clear value. That makes 64 * 48 = 3072 texels under
                          // the quad.
                          const bool inside = px >= 58 && px < 122 && py >= 48 && py < 96;
                          const float expect_other[4] = {0, 0, 0, 1};
                          const float* expect = inside ? record : expect_other;
                          under += inside;
                          // All sixteen bytes are compared at once, so the match is exact to the
                          // bit and a negative zero would count as different from zero.
                          if (std::memcmp(t, expect, 16) != 0 && ++wrong <= 3) {
                              ADD_FAILURE() << "texel " << px << "," << py << ": " << t[0] << " " << t[1] << " "
                                            << t[2] << " " << t[3];
                          }
                      }
                  }
                  EXPECT_EQ(wrong, 0);
                  // Shows that the loops met the quad at all; if the camera were too small, the
                  // check above would mostly have looked at cleared texels.
                  EXPECT_GT(under, 2000);
                  // Left of the view the record's offset goes below zero, and stays so.
                  gpu_set_blendenable(false);
                  // The offset is floor(100 - 104.5) = floor(-4.5) = -5, rounding down and not
                  // towards zero. The quad spans x -36 to 28 here, so texel (2, 100) lies under it
                  // although the pool's centre is left of the view.
                  r[BuildPoolsBuffer](104.5, 0);
                  gpu_set_blendenable(true);
                  const std::vector<float> left = SurfaceFloats(r[pool_surf], 4);
                  EXPECT_EQ((std::vector<float>(&left[(100u * w + 2) * 4], &left[(100u * w + 2) * 4 + 4])),
                            (std::vector<float>{-5, 100, 32, 16}));
                  // Without geysers and drops their surfaces are clear, alpha 0.
                  r[WriteToSurface](0, 0);
                  // Stencil testing is state of the graphics device and outlasts the call that
                  // uses it. It is switched off here so that it does not mask anything drawn after
                  // this test's own call of WriteToSurface.
                  gpu_set_stencil_enable(false);
                  for (const Var* kind : {&geyser_surf, &drops_surf}) {
                      int nonzero = 0;
                      for (const float f : SurfaceFloats(r[*kind], 4)) nonzero += f != 0.0f;
                      EXPECT_EQ(nonzero, 0);
                  }
                  instance_destroy(pool);
              }),
              "");
}

TEST_F(OnePoolTest, TheLiquidShowsOnlyInsideItsShapeLessTheTileLayer)
{
    ASSERT_EQ(OnManager([&] {
                  const Value pool = MakePool();
                  const int w = Value(cam_w).Int();
                  // The room's tile layer covers y 112 and below.
                  const auto pass = Pass();
                  const auto changed = Changed(pass, w);
                  // Without this lower bound the two counts below would be zero for a pass that
                  // draws nothing, and the test would pass for the wrong reason.
                  EXPECT_GT(changed.size(), 500u);
                  int outside = 0, under_tiles = 0;
                  for (const auto& [px, py] : changed) {
                      // The body (x 68..131, y 84..115) and the top strip (y 68..99).
                      if (px < 68 || px > 132 || py < 68 || py > 116) ++outside;
                      if (py >= 112) ++under_tiles;
                  }
                  EXPECT_EQ(outside, 0);
                  EXPECT_EQ(under_tiles, 0) << "the tile layer cuts the liquid out";
                  // Without the stencil test the masks stay but are not drawn.
                  water_controls[SetStencilTesting](false);
                  // The switch belongs to the game's own renderer and is not among the manager
                  // variables the fixture saves, so it is turned on again right after the one pass
                  // that needs it off.
                  const auto open = Changed(Pass(), w);
                  water_controls[SetStencilTesting](true);
                  int shown_under_tiles = 0;
                  for (const auto& [px, py] : open) shown_under_tiles += py >= 112 && py <= 116;
                  EXPECT_GT(shown_under_tiles, 0) << "\"disable_stencil\" shows the liquid through the tiles";
                  instance_destroy(pool);
              }),
              "");
}

TEST_F(OnePoolTest, HiddenAndBackgroundTileLayersDoNotCutTheLiquidOut)
{
    struct Case {
        const char* layer;
        bool visible;
        bool cuts;
    };
    for (const Case c : {Case{"tbkg_far", true, false}, Case{"tiles_hidden", false, false},
                         Case{"tiles_near", true, true}}) {
        ASSERT_EQ(OnManager([&] {
                      const Value pool = MakePool();
                      const int w = Value(cam_w).Int();
                      // A tile layer of one row of tiles across y 96..111, alone in the masks.
                      const Value layer = layer_create(-10, Value::String(c.layer));
                      const Value map = layer_tilemap_create(layer, 0, 0, 0, 40, 20);
                      // Cells are 16 pixels high, so row 6 covers y 96 to 111, which lies inside
                      // the pool's box of 84 to 116. Forty cells make the row 640 wide, past the
                      // whole pool.
                      for (int i = 0; i < 40; ++i) tilemap_set(map, 1, i, 6);
                      layer_set_visible(layer, c.visible);
                      // The room's own tile layer also cuts liquid out, from y 112 down. Replacing
                      // the list leaves this one layer as the only tile mask, so the row counted
                      // below depends on it alone. TearDown puts the manager's list back.
                      working_tiles = Array();
                      array_push(working_tiles, Struct({{tilemap, map}, {layer_id, layer}}));
                      water_controls[Reload]();
                      // The two layers that do not cut are left out at different points. A name
                      // beginning with "tbkg_" is dropped when Reload builds the list, so nothing
                      // is in it; a hidden layer is still listed, and its visibility is looked at
                      // when the masks are drawn.
                      EXPECT_EQ(Value(Value(water_controls)[tilemasks]).ArrayLength(),
                                std::string(c.layer).rfind("tbkg_", 0) == 0 ? 0 : 1)
                          << c.layer;
                      int in_row = 0;
                      for (const auto& [px, py] : Changed(Pass(), w)) in_row += py >= 96 && py < 112;
                      if (c.cuts) {
                          EXPECT_EQ(in_row, 0) << c.layer;
                      } else {
                          EXPECT_GT(in_row, 0) << c.layer;
                      }
                      instance_destroy(pool);
                      // The renderer's list still names this layer until the next Reload, which
                      // comes with the next case or with TearDown. No pass is drawn in between.
                      layer_destroy(layer);
                  }),
                  "");
    }
}

TEST_F(OnePoolTest, AVisibleMaskInstanceCutsTheLiquidOutWhereItsDrawEventDraws)
{
    ASSERT_EQ(OnManager([&] {
                  const Value pool = MakePool();
                  const int w = Value(cam_w).Int();
                  // A design note draws its icon and text in its Draw event while the
                  // debug view is on; where it draws, alone on a clear surface:
                  hitbox_visible = true;
                  const Value note = instance_create_depth(100, 104, 0, game::obj_design_note);
                  const Value plain = surface_create(cam_w, cam_h);
                  surface_set_target(plain);
                  draw_clear_alpha(0, 0);
                  // Runs the note's Draw event by hand into an otherwise clear surface, so the
                  // alpha of each pixel tells where the note draws. The event must run with the
                  // note as self, hence the with.
                  with(note, [&] { event_perform(8, 0); });
                  surface_reset_target();
                  const std::string drawn = SurfaceBytes(plain, 4);
                  surface_free(plain);
                  // The fourth byte of a pixel is its alpha. The surface was cleared to alpha 0,
                  // so anything else means the note drew there.
                  auto covered = [&](int px, int py) { return drawn[(static_cast<size_t>(py) * w + px) * 4 + 3] != 0; };
                  const Value r = water_controls;
                  // Each call renders a whole new pass and counts the changed pixels that lie
                  // where the note draws. It sees the state at the moment of the call, so the same
                  // lambda serves before and after each switch below.
                  auto shown_under_note = [&] {
                      int n = 0;
                      for (const auto& [px, py] : Changed(Pass(), w)) n += covered(px, py);
                      return n;
                  };
                  // This baseline has to be an ASSERT: if no liquid showed at the note to begin
                  // with, the zero expected once the mask is added would prove nothing.
                  ASSERT_GT(shown_under_note(), 10) << "without the mask the liquid shows where the note draws";
                  r[AddMask](note);
                  r[AddMask](note); // twice: the same cut
                  EXPECT_EQ(shown_under_note(), 0);
                  note[visible] = false;
                  EXPECT_GT(shown_under_note(), 10) << "an invisible mask cuts nothing";
                  note[visible] = true;
                  r[SetStencilTesting](false);
                  EXPECT_GT(shown_under_note(), 10) << "with the stencil test off the mask is not drawn";
                  r[SetStencilTesting](true);
                  // The mask is taken out before its instance is destroyed, and the debug view is
                  // switched off again, because both the renderer and the global are shared with
                  // the tests that follow in the same game.
                  r[ClearMasks]();
                  hitbox_visible = false;
                  instance_destroy(note);
                  instance_destroy(pool);
              }),
              "");
}

// ---- geysers ---------------------------------------------------------------------------

class GeyserTest : public WaterTest {
protected:
    // The geyser's surface is read back.
    void SetUp() override
    {
        WaterTest::SetUp();
        KeepRasterizing();
    }

    Value MakeGeyser(double gx, double gy)
    {
        const Value g = instance_create_depth(gx, gy, 0, game::obj_geyser);
        g[sprite_index] = game::spr_solid;
        g[origin] = Struct({{x, 16}, {y, 64}});
        // An angle with a fraction shows that the record floors it to 90. The bottom and the cap's
        // top differ by 300 - 140 = 160, which is the record's last number.
        g[image_angle] = 90.7;
        g[bottom] = 300;
        g[cap_top] = 140;
        return g;
    }
};

TEST_F(GeyserTest, AGeyserInViewWritesItsFourNumbersAfterTheCount)
{
    ASSERT_EQ(OnManager([&] {
                  const Value g = MakeGeyser(400, 300);
                  cam_x = 390.5;
                  cam_y = 250;
                  const Value r = water_controls;
                  // Texels after the geyser's keep what was there.
                  buffer_poke(r[buffer], 8192 + 4 * 5, kF32, 42.0);
                  r[WriteWaterGeysers]();
                  const std::vector<float> f = BufferFloats(r[buffer]);
                  ASSERT_EQ(f.size(), 3072u);
                  // The geysers use the third row of the shared buffer. It begins at byte 8192,
                  // which is float 2048, with the count; the four numbers of the first geyser
                  // follow at 2049 to 2052.
                  EXPECT_EQ(f[2048], 1.0f);
                  // The buffer's position includes the geyser's origin: 400 + 16 - 390.5 = 25.5
                  // floors to 25 and 300 + 64 - 250 gives 114. The geyser surface in the next test
                  // records the bare position without that origin, so the two records are not
                  // interchangeable.
                  EXPECT_EQ((std::vector<float>{f[2049], f[2050], f[2051], f[2052]}),
                            (std::vector<float>{25, 114, 90, 160}));
                  // Float 2053 is the first one past the single geyser and still holds the 42
                  // poked before the call. Readers must therefore go by the count, since the rest
                  // of the row may be left from an earlier frame.
                  EXPECT_EQ(f[2053], 42.0f);
                  instance_destroy(g);
                  cam_x = 0;
                  cam_y = 0;
              }),
              "");
}

TEST_F(GeyserTest, TheGeyserSurfaceHoldsTheRecordInsideItsCornerQuad)
{
    ASSERT_EQ(OnManager([&] {
                  const Value g = MakeGeyser(100, 80);
                  // The corners, relative to the geyser: a box 20 wide from 60 above to 4 below.
                  g[tl] = Struct({{x, -10}, {y, -60}});
                  g[tr] = Struct({{x, 10}, {y, -60}});
                  g[br] = Struct({{x, 10}, {y, 4}});
                  g[bl] = Struct({{x, -10}, {y, 4}});
                  const Value r = water_controls;
                  r[GetSurface]();
                  gpu_set_blendenable(false);
                  // The half-pixel view shows in the record, floor(100 - 0.5) = 99, but not in the
                  // quad, which moves by the floored view of 0.
                  r[BuildGeysersBuffer](0.5, 0);
                  gpu_set_blendenable(true);
                  const int w = Value(cam_w).Int();
                  const std::vector<float> t = SurfaceFloats(r[geyser_surf], 4);
                  auto at = [&](int px, int py) {
                      const float* p = &t[(static_cast<size_t>(py) * w + px) * 4];
                      return std::vector<float>(p, p + 4);
                  };
                  // Record: floor(100 - 0.5), floor(80 - 0), floor(90.7), |300 - 140|; the
                  // quad spans x 90..110 and y 20..84 (the view floored to 0).
                  EXPECT_EQ(at(95, 50), (std::vector<float>{99, 80, 90, 160}));
                  // Texel (109, 83) is the last one inside the quad's lower right corner, as its
                  // centre (109.5, 83.5) is still within 110 and 84. The two checks after it take
                  // points just beyond the left and the lower edge and expect the clear value.
                  EXPECT_EQ(at(109, 83), (std::vector<float>{99, 80, 90, 160}));
                  EXPECT_EQ(at(89, 50), (std::vector<float>{0, 0, 0, 0}));
                  EXPECT_EQ(at(95, 85), (std::vector<float>{0, 0, 0, 0}));
                  instance_destroy(g);
              }),
              "");
}

TEST_F(GeyserTest, TheWideningOfTheStencilShapeLeavesTheScalesAsTheyWere)
{
    // A geyser of no width would divide by zero, and a third then tripled
    // back would not come back exactly.
    for (const double xscale : {0.0, 0.1, -0.7}) {
        ASSERT_EQ(OnManager([&] {
                      const Value g = MakeGeyser(100, 100);
                      // Zero catches a division by the scale, and a negative value a lost sign.
                      // Neither 0.1 nor -0.7 has an exact binary form, so a scale that was worked
                      // back by arithmetic instead of being put back as saved could differ in its
                      // last bit and fail here.
                      g[image_xscale] = xscale;
                      g[image_yscale] = 0.3;
                      cam_x = 0;
                      cam_y = 0;
                      water_controls[WriteWaterGeysers]();
                      // The engine keeps scales in single precision.
                      EXPECT_EQ(Value(g[image_xscale]).Real(), static_cast<double>(static_cast<float>(xscale)));
                      EXPECT_EQ(Value(g[image_yscale]).Real(), static_cast<double>(0.3f));
                      instance_destroy(g);
                  }),
                  "");
    }
}

// ---- masks -----------------------------------------------------------------------------

TEST_F(WaterTest, TheMaskListsKeepWhatTheirCallsAllow)
{
    ASSERT_EQ(OnManager([&] {
                  const Value r = New(game::WaterControls);
                  const Value a = instance_create_depth(0, 0, 0, game::obj_crab);
                  const Value b = instance_create_depth(0, 0, 0, game::obj_onion);
                  r[AddMask](a);
                  r[AddMask](b);
                  r[AddMask](game::obj_water_blower); // no instance of it: designates nothing
                  r[AddMask](a);
                  // The list takes each entry as given: the crab twice and an object that has no
                  // instance all count. Nothing is looked up or filtered when a mask is added.
                  EXPECT_EQ(Value(r[masks]).ArrayLength(), 4);
                  // An array names the objects whose entries go, and every matching entry goes.
                  // The onion and the object without an instance are left, which makes 2. Called
                  // with undefined or with no argument, the method empties the list.
                  r[ClearMasks](Array(game::obj_crab));
                  EXPECT_EQ(Value(r[masks]).ArrayLength(), 2) << "both entries of the crab";
                  r[ClearMasks](undefined);
                  EXPECT_EQ(Value(r[masks]).ArrayLength(), 0);
                  r[AddMask](b);
                  r[ClearMasks]();
                  EXPECT_EQ(Value(r[masks]).ArrayLength(), 0);
                  instance_destroy(a);
                  instance_destroy(b);
              }),
              "");
}

TEST_F(WaterTest, AMaskWhoseInstanceWasDestroyedDesignatesNothing)
{
    ASSERT_EQ(OnManager([&] {
                  const Value r = New(game::WaterControls);
                  Value a;
                  // The mask is given as the instance itself, taken from self inside the with,
                  // rather than as the value instance_create_depth returns.
                  with(instance_create_depth(0, 0, 0, game::obj_crab), [&] { a = self; });
                  r[AddMask](a);
                  instance_destroy(a);
              }),
              "");
    // This frame lets the game finish with the destroyed crab before the second part. That part
    // clears in the same body as the destruction, so the list is also tried while the instance has
    // only just gone.
    ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(OnManager([&] {
                  const Value r = New(game::WaterControls);
                  Value a;
                  with(instance_create_depth(0, 0, 0, game::obj_crab), [&] { a = self; });
                  r[AddMask](a);
                  instance_destroy(a);
                  r[ClearMasks](Array(game::obj_crab));
                  EXPECT_EQ(Value(r[masks]).ArrayLength(), 0) << "the destroyed crab is not visited";
              }),
              "");
}

TEST_F(WaterTest, ReloadTakesTheManagersTileLayersLessTheBackgroundOnes)
{
    ASSERT_EQ(OnManager([&] {
                  const Value r = New(game::WaterControls);
                  const Value keep = working_tiles;
                  working_tiles = Array();
                  for (const char* name : {"tbkg_a", "front_tiles", "tbkg_b"}) {
                      const Value layer = layer_create(0, Value::String(name));
                      array_push(working_tiles,
                                 Struct({{tilemap, layer_tilemap_create(layer, 0, 0, 0, 4, 4)}, {layer_id, layer}}));
                  }
                  // Called twice on purpose: the list must be built anew each time. If Reload
                  // appended, the length checked below would be 2.
                  r[Reload]();
                  r[Reload]();
                  const Value list = r[tilemasks];
                  ASSERT_EQ(list.ArrayLength(), 1);
                  EXPECT_STREQ(layer_get_name(Value(list[0])[layer_id]).Text(), "front_tiles");
                  // Index 1 is "front_tiles", between the two background layers. The renderer
                  // holds the manager's own struct and not a copy of it.
                  EXPECT_TRUE(Value(list[0]) == Value(Value(working_tiles)[1])) << "the manager's own entry";
                  // The manager's variable may hold a plain number instead of an array. Reload
                  // must then leave an empty list and raise no error, which the outer check on the
                  // error text would show.
                  working_tiles = 0;
                  r[Reload]();
                  EXPECT_EQ(Value(r[tilemasks]).ArrayLength(), 0);
                  working_tiles = keep;
              }),
              "");
}

// ---- the liquid kinds and the torv switches --------------------------------------------

TEST_F(WaterTest, TheLiquidKindsAreANewArrayOfTheThreePoolObjects)
{
    ASSERT_EQ(OnManager([&] {
                  const Value a = game::get_water_types(), b = game::get_water_types();
                  EXPECT_EQ(Numbers(a), (std::vector<double>{238, 193, 236}));
                  EXPECT_EQ(Numbers(b), Numbers(a));
                  // Writing to one result must not reach the other, so the function has to build a
                  // new array at each call; a caller may change what it gets.
                  a[0] = 0;
                  EXPECT_EQ(Value(b[0]).Real(), 238) << "two arrays";
              }),
              "");
}

TEST_F(WaterTest, TorvWaterIsOnForTheWaterPoolsWhileASurfaceLives)
{
    ASSERT_EQ(OnManager([&] {
                  EXPECT_FALSE(game::water_torv_on(game::obj_water).Truth());
                  EXPECT_FALSE(game::water_torv_lowres(game::obj_water).Truth());
                  EXPECT_FALSE(Value(water_torv_alt).Truth());
                  EXPECT_EQ(Value(Value(water_torv_drop)[k]).Real(), 2);
                  const Value pool = instance_create_depth(0, 0, 0, game::obj_water);
                  // A plain pool reports only bit 1, its top. The same function reads the side
                  // switches and joins of a surface instance further down.
                  EXPECT_EQ(with_flags(pool), 1) << "a pool warbles at its top";
                  const Value s = instance_create_depth(0, 0, 0, game::obj_water_torv);
                  EXPECT_TRUE(game::water_torv_on(game::obj_water).Truth());
                  EXPECT_FALSE(game::water_torv_on(game::obj_slime_pool).Truth());
                  // Without an argument the answer is no even while a surface lives, and so it is
                  // for the slime pool: the object passed in matters as much as the living
                  // surface. The low resolution answer also needs the alternative switch to be
                  // off.
                  EXPECT_FALSE(game::water_torv_on().Truth());
                  EXPECT_TRUE(game::water_torv_lowres(game::obj_water).Truth());
                  water_torv_alt = true;
                  EXPECT_FALSE(game::water_torv_lowres(game::obj_water).Truth());
                  water_torv_alt = false;
                  // Warbling sides less the joined ones.
                  struct Case {
                      bool top, bottom, left, right;
                      int join;
                      int64_t flags;
                  };
                  // Each side is one bit, and the joined sides are cleared from the warbling ones.
                  // All four sides make 15, and a join of 2 leaves 13. In the last case two sides
                  // warble and a join of 8 removes one, leaving 2. With no side warbling a join of
                  // 5 still gives 0, so bits are masked and not subtracted.
                  for (const Case c : {Case{true, true, true, true, 2, 13}, Case{true, true, true, true, 0, 15},
                                       Case{false, false, false, false, 5, 0}, Case{true, true, true, true, 15, 0},
                                       Case{false, true, false, true, 8, 2}}) {
                      s[warble_top] = c.top;
                      s[warble_bottom] = c.bottom;
                      s[warble_left] = c.left;
                      s[warble_right] = c.right;
                      s[wd_join] = c.join;
                      EXPECT_EQ(with_flags(s), c.flags);
                  }
                  instance_destroy(s);
                  instance_destroy(pool);
                  // The pool was destroyed as well, but it is the surface that counts: the same
                  // question was answered with no before either of them existed. The answer
                  // follows at once, with no frame run in between.
                  EXPECT_FALSE(game::water_torv_on(game::obj_water).Truth());
              }),
              "");
}

} // namespace

} // namespace water_test
