// The windblown-particles layer effect on the sample game booted to its
// title room (one boot for the suite): a new effect's members, the stored
// values the layer-effect manager writes over them, reset and room end, the
// colour gradients, the step's cases (warm-up, spawning, the force grid's
// size and scrolling, blowers, trails and the open cases), and drawing
// through a recorder of the draw and GPU built-ins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Shader/EffectsManager.h"
#include "game/fx/wind/WindNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/game/support/SurfaceBytes.h"

namespace game::fx::wind {
// Declared by hand rather than through a header, so the signature must stay the same as the
// definition's; a change on one side alone shows up as a link error. The test of the gradient
// spans near the end calls it directly with chosen stops.
void GradientSpan(const kit::Value& t, const kit::Value& pos, const kit::Value& dist, int* span, kit::Value* amount);
} // namespace game::fx::wind

namespace wind_test {

namespace {

using namespace kit;
using namespace game::fx::wind;
using game_test::ShaderRecorder;
using manager_test::ManagerGame;

Builtin is_method_b{"is_method"}, is_array_b{"is_array"}, camera_set_view_pos{"camera_set_view_pos"},
    camera_set_view_size{"camera_set_view_size"}, camera_create_view{"camera_create_view"},
    draw_get_colour_b{"draw_get_colour"}, draw_get_alpha_b{"draw_get_alpha"},
    draw_set_colour_b{"draw_set_colour"}, draw_set_alpha_b{"draw_set_alpha"}, array_push_b{"array_push"},
    fx_create_b{"fx_create"}, layer_set_fx_b{"layer_set_fx"}, layer_create_b{"layer_create"},
    layer_set_visible_b{"layer_set_visible"}, layer_destroy_b{"layer_destroy"}, room_goto_b{"room_goto"},
    surface_create_b{"surface_create"}, surface_free_b{"surface_free"}, surface_set_target_b{"surface_set_target"},
    surface_reset_target_b{"surface_reset_target"}, draw_clear_alpha_b{"draw_clear_alpha"}, random_set_seed_b{"random_set_seed"};

// show_debug_message's texts while a DebugLines lives.
std::vector<std::string> debugLines;
// The routine that show_debug_message had before a DebugLines took its place. There is one slot
// for it, so two DebugLines must not overlap: the second would save NoteDebug as the original, and
// both destructors would then put NoteDebug back.
TRoutine debugOriginal = nullptr;

// Takes the place of the built-in, so it must keep the TRoutine signature. It does not call the
// original, so a message is collected here instead of going where the engine sends it.
void NoteDebug(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 0) debugLines.push_back(Value::Copy(args[0]).Text());
    // The result is filled in field by field as undefined, because the caller reads it after the
    // routine returns.
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

// Swaps the built-in for the length of a scope. The collected lines are cleared on construction
// and not on destruction, so each use starts at a count of zero.
struct DebugLines {
    DebugLines()
    {
        int32_t id = -1;
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(Function_Find("show_debug_message", &id));
        Function_GetInfo(id, nullptr, &debugOriginal, nullptr);
        Function_Replace("show_debug_message", &NoteDebug);
        debugLines.clear();
    }
    ~DebugLines() { Function_Replace("show_debug_message", debugOriginal); }
    // Counts whole lines equal to the text; a message that merely contains it adds nothing. The
    // tests use the count to tell "said once" from "said on each step".
    static int Count(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : debugLines) n += line == text;
        return n;
    }
};

// The draw pass a block runs in.
struct InPass {
    // The two members are initialised before the body runs, so they take the old event type and
    // number before those are overwritten.
    InPass(int32_t type, int32_t number) : type_(EventContext.event_type), number_(EventContext.event_number)
    {
        EventContext.event_type = type;
        EventContext.event_number = number;
    }
    // Runs on an early return or an exception too, so a failed assertion inside a block does not
    // leave later code in the wrong draw pass.
    ~InPass()
    {
        EventContext.event_type = type_;
        EventContext.event_number = number_;
    }
    int32_t type_, number_;
};

double ShownNumber(const Value& v) { return v.Real(); }

class WindTest : public ManagerGame {
protected:
    // Takes over a game kept by an earlier test and boots a new one when there is none. The
    // instance ids are noted after that, as the set TearDown returns to, and booted_ is set last,
    // so that a failed boot is not cleaned up as a running game.
    bool Boot()
    {
        if (!TakeKeptGame() && !BootSample()) return false;
        ids_ = InstanceIds();
        booted_ = true;
        return true;
    }
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(Boot());
    }
    void TearDown() override
    {
        // A game is passed on to the next test when it booted, still runs in its room and still
        // has its manager. Otherwise nothing is kept, and the next test's Boot has to start one.
        if (booted_ && !left_room_ && Running() && Manager() != nullptr) {
            // The views are shared by the whole game and outlive a test, so view 0 alone is
            // switched back on before the game is kept. Tests that add a second view, hide view 0
            // or turn views off rely on this instead of tidying up themselves.
            OnManager([&] {
                view_visible[1] = false;
                view_visible[0] = true;
                view_enabled = true;
            });
            // Destroys what the test added, measured against the ids noted in Boot. It must come
            // before KeepGame, or the next test would note the leftovers as part of its own
            // starting set.
            DestroyInstancesOtherThan(ids_);
            KeepGame();
        }
        ManagerGame::TearDown();
    }

    // A new effect as `new` makes it, without a description.
    static Value Fresh() { return New(game::corvane_qv_effect_windblown_particles_1_0_0__effect_windblown_particles); }

    // View 0 alone on (x, y, w, h); with a second rectangle, view 1 too.
    static void Views(double x, double y, double w, double h, const double* second = nullptr)
    {
        // All the switches are set on each call, whatever an earlier call left. View 0 must
        // already have a camera, since this one is moved and resized; a camera is created here for
        // view 1 alone.
        view_enabled = true;
        view_visible[0] = true;
        const Value cam = view_camera[0];
        camera_set_view_pos(cam, x, y);
        camera_set_view_size(cam, w, h);
        if (second == nullptr) {
            view_visible[1] = false;
            return;
        }
        Value other = view_camera[1];
        // A negative entry means that view 1 has no camera yet. The new camera is stored in
        // view_camera, so later calls move the same one; the scripted camera test passes a second
        // view 300 times and still creates at most one.
        if (other < Value(0)) {
            other = camera_create_view(second[0], second[1], second[2], second[3]);
            view_camera[1] = other;
        }
        camera_set_view_pos(other, second[0], second[1]);
        camera_set_view_size(other, second[2], second[3]);
        view_visible[1] = true;
    }

    // Looks the method up on the effect and calls it without arguments, dropping the result.
    // Methods that need arguments or whose result matters are fetched and called in the tests
    // themselves.
    static void Call(const Value& fx, const Var& method) { static_cast<Value>(fx[method])(); }

    std::vector<int32_t> ids_;
    // Becomes true once Boot has finished, and TearDown reads it before touching the game.
    bool booted_ = false;
    // Set by a test that ends the room: its game is not kept.
    bool left_room_ = false;
};

struct Scalar {
    const Var* member;
    double value;
};

// The scalar members of a new effect and their values (param_sprite is
// sprite 8, the default particle).
const std::vector<Scalar>& Scalars()
{
    // Some values follow from others: trail_min_segment_length_sq is 400 because
    // param_trail_min_segment_length is 20. The param_force_grid sizes ask for 8 by 8, while
    // force_grid and its sizes hold -1 because no step has built a grid yet; the room end test
    // expects that -1 again.
    static const std::vector<Scalar> table = {
        {&param_num_particles, 100}, {&param_particle_spawn_time, 100}, {&param_particle_spawn_all_at_start, 0},
        {&param_warmup_frames, 0}, {&param_sprite, 8}, {&param_particle_mass_min, 0.005},
        {&param_particle_mass_max, 0.01}, {&param_particle_start_sprite_scale, 0.25},
        {&param_particle_end_sprite_scale, 0.25}, {&param_particle_initial_velocity_range_x_min, -100},
        {&param_particle_initial_velocity_range_x_max, 100}, {&param_particle_initial_velocity_range_y_min, -100},
        {&param_particle_initial_velocity_range_y_max, 100}, {&param_particle_initial_rotation_min, 0},
        {&param_particle_initial_rotation_max, 360}, {&param_particle_rot_speed_min, -360},
        {&param_particle_rot_speed_max, 360}, {&param_particle_lifetime_min, 100},
        {&param_particle_lifetime_max, 100}, {&param_particle_update_skip, 1},
        {&param_particle_spawn_border_prop, 0.25}, {&param_particle_src_blend, 5}, {&param_particle_dest_blend, 6},
        {&param_particle_align_vel, 1}, {&param_trails_only, 0}, {&param_particle_col_enabled_2, 0},
        {&param_particle_col_enabled_3, 0}, {&param_particle_col_2_pos, 0.33}, {&param_particle_col_3_pos, 0.66},
        {&param_trail_chance, 20}, {&param_trail_lifetime_min, 0.1}, {&param_trail_lifetime_max, 0.5},
        {&param_trail_thickness_min, 0.25}, {&param_trail_thickness_max, 1}, {&param_trail_col_enabled_2, 1},
        {&param_trail_col_enabled_3, 0}, {&param_trail_col_2_pos, 0.5}, {&param_trail_col_3_pos, 0.66},
        {&param_trail_min_segment_length, 20}, {&param_trail_src_blend, 5}, {&param_trail_dest_blend, 6},
        {&param_force_grid_sizex, 8}, {&param_force_grid_sizey, 8}, {&param_wind_vector_x, -4},
        {&param_wind_vector_y, -1}, {&param_num_blowers, 3}, {&param_blower_size_min, 0.2},
        {&param_blower_size_max, 0.6}, {&param_blower_speed_min, 0.2}, {&param_blower_speed_max, 0.5},
        {&param_blower_rot_speed_min, -180}, {&param_blower_rot_speed_max, 180}, {&param_blower_force_min, 5},
        {&param_blower_force_max, 15}, {&param_blower_camvec_scale, -1}, {&param_dragcoeff, 1},
        {&param_grav_accel, 100}, {&param_debug_grid, 0}, {&air_density, 0.01}, {&debug_grid_alpha, 0.25},
        {&debug_force_scale, 10}, {&particle_scale_compensation, 1}, {&time_since_last_particle, 0},
        {&trails_use_trilists, 0}, {&frame, 0}, {&num_particles, 0}, {&trail_min_segment_length_sq, 400},
        {&force_grid_sizex, -1}, {&force_grid_sizey, -1}, {&force_grid, -1}, {&force_grid_centrex, 0},
        {&force_grid_centrey, 0}, {&force_grid_offsetx, 0}, {&force_grid_offsety, 0}, {&grid_margin, 1},
        {&last_view_centrex, 0}, {&last_view_centrey, 0}, {&num_blowers, 0}, {&num_trails, 0}, {&views_minx, 0},
        {&views_maxx, 0}, {&views_miny, 0}, {&views_maxy, 0}, {&views_centrex, 0}, {&views_centrey, 0},
        {&sprwidth, 16}, {&sprheight, 16},
    };
    return table;
}

struct Colour4 {
    const Var* member;
    double rgba[4];
};

const std::vector<Colour4>& Colours()
{
    static const std::vector<Colour4> table = {
        {&param_particle_col_1, {1, 1, 1, 1}},       {&param_particle_col_2, {1, 1, 1, 1}},
        {&param_particle_col_3, {1, 1, 1, 1}},       {&param_particle_col_4, {1, 1, 1, 1}},
        {&param_particle_col_alt_1, {1, 1, 1, 1}},   {&param_particle_col_alt_2, {1, 1, 1, 1}},
        {&param_particle_col_alt_3, {1, 1, 1, 1}},   {&param_particle_col_alt_4, {1, 1, 1, 1}},
        {&param_trail_col_1, {1, 1, 1, 0.1}},        {&param_trail_col_2, {1, 1, 1, 0.1}},
        {&param_trail_col_3, {1, 1, 1, 0.1}},        {&param_trail_col_4, {1, 1, 1, 0}},
        {&param_trail_col_alt_1, {1, 1, 1, 0.25}},   {&param_trail_col_alt_2, {1, 1, 1, 0.25}},
        {&param_trail_col_alt_3, {1, 1, 1, 0.25}},   {&param_trail_col_alt_4, {1, 1, 1, 0}},
    };
    return table;
}

// Reads the elements in order as reals. The result is compared with EXPECT_EQ in many places, so
// those comparisons are exact and also cover the array's length.
std::vector<double> Numbers(const Value& array)
{
    std::vector<double> out;
    for (int32_t i = 0; i < array.ArrayLength(); ++i) out.push_back(Value(array[i]).Real());
    return out;
}

using V = std::vector<double>;

// Every default, colour and gradient of an effect as a new one holds them.
void ExpectDefaults(const Value& fx)
{
    // Also run after room_end and reset, not just on new effects. It checks parameters as well as
    // running state, so a test that changed parameters must put them back before calling it.
    for (const Scalar& s : Scalars()) {
        EXPECT_NEAR(ShownNumber(fx[*s.member]), s.value, 1e-12) << s.member->name();
    }
    for (const Colour4& c : Colours()) {
        const Value a = fx[*c.member];
        // A fatal failure here leaves this function but not the test that called it; the caller
        // goes on with its next line.
        ASSERT_TRUE(is_array_b(a).Truth()) << c.member->name();
        EXPECT_EQ(Numbers(a), V(c.rgba, c.rgba + 4)) << c.member->name();
    }
    // A colour packs red in the low byte, green times 256 and blue times 65536, so white comes to
    // 16777215.
    const double white = 255 + 255 * 256 + 255 * 65536;
    EXPECT_EQ(Numbers(fx[particle_col]), V(4, white));
    EXPECT_EQ(Numbers(fx[particle_col_alt]), V(4, white));
    EXPECT_EQ(Numbers(fx[particle_alpha]), V(4, 1));
    // Both particle switches are off by default, so stops 2 and 3 move to the end: positions 0, 1,
    // 1, 1. The distances are the gaps between neighbours, 1 - 0 = 1 and then twice 0, and the
    // 0.33 and 0.66 in the parameters do not show.
    EXPECT_EQ(Numbers(fx[particle_col_pos]), (V{0, 1, 1, 1}));
    EXPECT_EQ(Numbers(fx[particle_col_dist]), (V{1, 0, 0}));
    // Trail stop 2 is on and keeps its alpha of 0.1. Stop 3 is off and carries stop 4's alpha, 0,
    // which is why the third entry is 0 and not the 0.1 that param_trail_col_3 holds.
    EXPECT_EQ(Numbers(fx[trail_alpha]), (V{0.1, 0.1, 0, 0}));
    EXPECT_EQ(Numbers(fx[trail_alpha_alt]), (V{0.25, 0.25, 0, 0}));
    // Stop 2 sits at its own 0.5, and the switched-off stop 3 moves to 1, giving gaps of 0.5, 0.5
    // and 0.
    EXPECT_EQ(Numbers(fx[trail_col_pos]), (V{0, 0.5, 1, 1}));
    EXPECT_EQ(Numbers(fx[trail_col_dist]), (V{0.5, 0.5, 0}));
    for (const Var* a : {&particles, &blowers, &trails}) EXPECT_EQ(Value(fx[*a]).ArrayLength(), 0) << a->name();
    for (const Var* m : {&update_colours, &reset, &cleanup, &spawn_blower, &spawn_trail, &add_trail_segment,
                         &update_trails, &draw_trails, &setup_particle, &draw_particles, &step, &room_start,
                         &room_end, &layer_begin, &layer_end}) {
        EXPECT_TRUE(is_method_b(fx[*m]).Truth()) << m->name();
    }
}

TEST_F(WindTest, NewEffectHoldsTheDefaultsAndTheTypeIsKnownByName)
{
    OnManager([&] {
        ExpectDefaults(Fresh());
        EXPECT_TRUE(is_method_b(_effect_windblown_particles).Truth());
        // Each colour parameter is an array of its own.
        const Value fx = Fresh();
        static_cast<Value>(fx[param_particle_col_1])[0] = 0.5;
        EXPECT_EQ(ShownNumber(Value(fx[param_particle_col_2])[0]), 1);
    });
}

TEST_F(WindTest, TheManagersEffectTakesTheDescriptionsDefaultsThenTheStoredValues)
{
    EffectInstance* instance = EffectsManager_CreateInstance("_effect_windblown_particles");
    ASSERT_NE(instance, nullptr);
    GCRootsGuard keep(instance);
    OnManager([&] {
        const Value fx = Value::Copy(instance->m_Effect);
        ExpectDefaults(fx);
        const int32_t count = 37;
        // The floats used here, 0.25 and 0.5, are exact in binary, so they can be compared with
        // doubles without a tolerance after the manager converts them.
        const float mass = 0.25f;
        const uint8_t on = 1;
        const float colour[4] = {0.5f, 0.25f, 0, 1};
        const char* sprite[1] = {"spr_particle"};
        // The data pointer must match the kind: int32_t for Int, float for Float, uint8_t for Bool
        // and an array of C strings for Text. The number before it counts elements, so a colour
        // passes 4.
        EffectInstance_SetParameter(instance, "param_num_particles", LayerFxValue_Int, 1, &count);
        EffectInstance_SetParameter(instance, "param_particle_mass_max", LayerFxValue_Float, 1, &mass);
        EffectInstance_SetParameter(instance, "param_trails_only", LayerFxValue_Bool, 1, &on);
        EffectInstance_SetParameter(instance, "param_trail_col_2", LayerFxValue_Float, 4, colour);
        // The sprite is given by name and must arrive as an index. That index, 8, is also the
        // default, so the check shows that the text was turned into a number, not that the value
        // changed.
        EffectInstance_SetParameter(instance, "param_sprite", LayerFxValue_Text, 1, sprite);
        EXPECT_EQ(ShownNumber(fx[param_num_particles]), 37);
        EXPECT_EQ(ShownNumber(fx[param_particle_mass_max]), 0.25);
        EXPECT_EQ(ShownNumber(fx[param_trails_only]), 1);
        EXPECT_EQ(Numbers(fx[param_trail_col_2]), (V{0.5, 0.25, 0, 1}));
        EXPECT_EQ(Numbers(fx[param_trail_col_3]), (V{1, 1, 1, 0.1}));
        EXPECT_EQ(ShownNumber(fx[param_sprite]), 8);
    });
}

TEST_F(WindTest, ResetTwiceEqualsOnceAndRoomEndEmptiesTheField)
{
    OnManager([&] {
        Views(0, 0, 320, 180);
        const Value fx = Fresh();
        // A spawn time of 0 fills the field in one step, and a trail chance of 100 gives particles
        // trails, so the reset has both kinds of record to remove.
        fx[param_particle_spawn_time] = 0;
        fx[param_trail_chance] = 100;
        Call(fx, step);
        ASSERT_EQ(ShownNumber(fx[num_particles]), 100);
        ASSERT_GT(ShownNumber(fx[num_trails]), 0);
        // The two changed parameters are put back by hand because ExpectDefaults checks them too,
        // and reset is not expected to restore parameters.
        fx[param_particle_spawn_time] = 100;
        fx[param_trail_chance] = 20;
        const Value before = fx[particles];
        Call(fx, room_end);
        const Value after = fx[particles];
        // Compares the arrays themselves, not their contents: room_end must give the effect a new
        // array rather than empty the old one in place.
        EXPECT_NE(before.v.pArray, after.v.pArray);
        ExpectDefaults(fx);
        Call(fx, reset);
        Call(fx, reset);
        ExpectDefaults(fx);
        EXPECT_EQ(ShownNumber(fx[num_particles]), 0);
    });
}

// The colour gradients: a changed stop or switch shows in the arrays.
TEST_F(WindTest, GradientsFollowTheStopsSwitchesAndPositions)
{
    // The fields e2 and e3 are the switches of stops 2 and 3, p2 and p3 their positions, and pos
    // and dist the arrays expected from them.
    struct Case {
        const char* name;
        double e2, e3, p2, p3;
        V pos, dist;
    };
    // A switched-off stop takes the position of the next one, so "stop 2 off" has 0.6 twice and a
    // gap of 0 between. A switch counts as on when it differs from 0 by more than the comparison
    // tolerance, whatever its sign. Reversed stops are not sorted: 0.2 - 0.8 gives a negative gap
    // of -0.6.
    const Case cases[] = {
        {"both on", 1, 1, 0.3, 0.6, {0, 0.3, 0.6, 1}, {0.3, 0.3, 0.4}},
        {"stop 3 off", 1, 0, 0.3, 0.6, {0, 0.3, 1, 1}, {0.3, 0.7, 0}},
        {"stop 2 off", 0, 1, 0.3, 0.6, {0, 0.6, 0.6, 1}, {0.6, 0, 0.4}},
        {"both off", 0, 0, 0.3, 0.6, {0, 1, 1, 1}, {1, 0, 0}},
        {"a tiny switch is off", 0.000001, 1, 0.3, 0.6, {0, 0.6, 0.6, 1}, {0.6, 0, 0.4}},
        {"minus one is on", -1, 0.5, 0.3, 0.6, {0, 0.3, 0.6, 1}, {0.3, 0.3, 0.4}},
        {"reversed stops", 1, 1, 0.8, 0.2, {0, 0.8, 0.2, 1}, {0.8, -0.6, 0.8}},
    };
    OnManager([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Value fx = Fresh();
            fx[param_particle_col_enabled_2] = c.e2;
            fx[param_particle_col_enabled_3] = c.e3;
            fx[param_particle_col_2_pos] = c.p2;
            fx[param_particle_col_3_pos] = c.p3;
            // The four stops are black, red, green and blue with alphas 0.1 to 0.4, so a value
            // found in the result tells which stop it came from.
            fx[param_particle_col_1] = Array(0, 0, 0, 0.1);
            fx[param_particle_col_2] = Array(1, 0, 0, 0.2);
            fx[param_particle_col_3] = Array(0, 1, 0, 0.3);
            fx[param_particle_col_4] = Array(0, 0, 1, 0.4);
            // Setting the parameters does not by itself change the derived arrays; update_colours
            // rebuilds them, so it has to run before they are read.
            Call(fx, update_colours);
            const V pos = Numbers(fx[particle_col_pos]), dist = Numbers(fx[particle_col_dist]);
            // The gaps are differences of doubles and not exact: 0.2 - 0.8 comes out as
            // -0.6000000000000001, hence the small tolerance.
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(pos[k], c.pos[k], 1e-12) << k;
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(dist[j], c.dist[j], 1e-12) << j;
            const V col = Numbers(fx[particle_col]), alpha = Numbers(fx[particle_alpha]);
            // A switched-off stop carries the next stop's colour and alpha.
            const double blue = 255 * 65536, green = 255 * 256, red = 255;
            const double want2 = c.e2 == 0 && std::fabs(c.e2) < 1e-5 ? (c.e3 != 0 ? green : blue) : red;
            EXPECT_EQ(col[2], c.e3 == 0 ? blue : green);
            EXPECT_NEAR(alpha[2], c.e3 == 0 ? 0.4 : 0.3, 1e-12);
            // The carrying runs from the end backwards. With stop 3 on, a switched-off stop 2 is
            // green; with stop 3 off as well, stop 3 is already blue and stop 2 takes blue through
            // it.
            if (std::fabs(c.e2) <= 1e-5) {
                EXPECT_EQ(col[1], c.e3 == 0 ? blue : green);
            } else {
                EXPECT_EQ(col[1], want2);
            }
        }
        // The components are truncated, not clamped.
        const Value fx = Fresh();
        fx[param_particle_col_1] = Array(0.5, 1.2, -0.1, 1);
        Call(fx, update_colours);
        // 0.5 gives 127.5 and is cut to 127, 1.2 gives 306, and -0.1 gives -25.5, cut towards zero
        // to -25 where rounding down would give -26. The parts are added without masking, so the
        // whole is negative: -1559937.
        EXPECT_EQ(ShownNumber(Value(fx[particle_col])[0]), 127 + 306 * 256 + (-25) * 65536);
    });
}

TEST_F(WindTest, AShortColourRaisesAndKeepsWhatWasWritten)
{
    std::string error;
    // The effect is made in one visit to the manager and kept in a C++ value, because it must
    // outlive the call that raises and be looked at in a third visit.
    const Value fx = [&] {
        Value made;
        OnManager([&] { made = Fresh(); });
        return made;
    }();
    error = RunOn(Manager(), [&] {
        // Three components are enough for the colour but not for the alpha at index 3, so the
        // error comes when the alphas are read.
        fx[param_particle_col_3] = Array(0.5, 0.5, 0.5);
        fx[param_particle_col_1] = Array(0, 0, 0, 1);
        Call(fx, update_colours);
    });
    EXPECT_NE(error.find("index out of bounds request 3 maximum size is 3"), std::string::npos) << error;
    OnManager([&] {
        // Colours and alternate colours come before the alphas.
        EXPECT_EQ(ShownNumber(Value(fx[particle_col])[0]), 0);
        EXPECT_EQ(ShownNumber(Value(fx[particle_alpha])[0]), 1);
        EXPECT_EQ(ShownNumber(Value(fx[particle_alpha])[1]), 1);
    });
}

TEST_F(WindTest, WarmUpRunsPassesUntilTheFrameExceedsIt)
{
    OnManager([&] {
        Views(100, 50, 320, 180);
        // The pass repeats until the frame is greater than the warm-up count, so 0 still gives one
        // pass and 30 gives 31. The second step adds a single pass, because the frame is already
        // past the limit.
        for (const auto& [warm, frames] : {std::pair{0, 1}, std::pair{30, 31}}) {
            const Value fx = Fresh();
            fx[param_warmup_frames] = warm;
            Call(fx, step);
            EXPECT_EQ(ShownNumber(fx[frame]), frames);
            // The middle of the view, 100 + 320 / 2 = 260; the lower edge below is 50 + 180 = 230.
            EXPECT_EQ(ShownNumber(fx[last_view_centrex]), 260);
            EXPECT_EQ(ShownNumber(fx[views_minx]), 100);
            EXPECT_EQ(ShownNumber(fx[views_maxy]), 230);
            Call(fx, step);
            EXPECT_EQ(ShownNumber(fx[frame]), frames + 1);
        }
    });
}

TEST_F(WindTest, ParticlesSpawnAtTheRateOrAllAtOnce)
{
    OnManager([&] {
        Views(0, 0, 320, 180);
        const double fps = ShownNumber(game_get_speed(0));
        const Value timed = Fresh();
        const int frames = 30;
        // The timer's remainder carries over, in the runtime's own reals.
        double timer = 0, spawned = 0;
        for (int i = 0; i < frames; ++i) {
            Call(timed, step);
            timer += 1 / fps;
            spawned += std::floor(timer / (100.0 / 1000));
            timer = std::fmod(timer, 100.0 / 1000);
            ASSERT_EQ(ShownNumber(timed[num_particles]), spawned) << i;
        }
        EXPECT_GE(spawned, 4);
        // A spawn time of zero or less cannot be used as a divisor; it means that the whole field
        // appears in the first step.
        for (const double spawn_time : {0.0, -5.0}) {
            const Value now = Fresh();
            now[param_particle_spawn_time] = spawn_time;
            Call(now, step);
            EXPECT_EQ(ShownNumber(now[num_particles]), 100);
        }
        const Value start = Fresh();
        start[param_particle_spawn_all_at_start] = 1;
        // The count is cut to a whole number, so 40.9 makes 40 particles.
        start[param_num_particles] = 40.9;
        Call(start, step);
        EXPECT_EQ(ShownNumber(start[num_particles]), 40);
        // Lowered counts drop records only as they leave or expire.
        start[param_num_particles] = 10;
        Call(start, step);
        // Checks for more than 10 and not for exactly 40, since some particles may have left the
        // region during this step and are then not replaced.
        EXPECT_GT(ShownNumber(start[num_particles]), 10);
        const Value ps = start[particles];
        // Setting the lifetimes to 0 makes the particles expire at the next step. Those above the
        // lowered count are dropped and the rest start anew, which leaves exactly 10.
        for (int32_t i = 0; i < 40; ++i) static_cast<Value>(ps[i])[lifetime] = 0;
        Call(start, step);
        EXPECT_EQ(ShownNumber(start[num_particles]), 10);
    });
}

TEST_F(WindTest, TheGridRebuildsOnANewFlooredSizeAndScrollsInWholeCells)
{
    OnManager([&] {
        // One margin cell on each side leaves 6 of the 8 cells for the view, so a 600 wide view
        // gives cells of 600 / 6 = 100. The whole grid is 800 wide and starts centred on the
        // view's middle, 300.
        Views(0, 0, 600, 600);
        const Value fx = Fresh();
        fx[param_num_particles] = 0;
        fx[param_force_grid_sizex] = 8.7;
        Call(fx, step);
        const Value grid = fx[force_grid];
        // 8.7 is floored to 8, and each cell stores two numbers, x and y: 8 * 8 * 2 = 128.
        EXPECT_EQ(grid.ArrayLength(), 8 * 8 * 2);
        fx[param_force_grid_sizex] = 8.2;
        Call(fx, step);
        // 8.2 floors to the same 8, so the grid must be the very same array and not a rebuilt one
        // of equal size.
        EXPECT_EQ(Value(fx[force_grid]).v.pArray, grid.v.pArray);
        // Cells are 100 wide: 2.5 cells right is a shift of 2.
        Views(250, 0, 600, 600);
        // The view's middle is now 550, 250 from the grid's centre. The 2.5 cells are floored to
        // 2, so the offset becomes 2 and the centre 300 + 200 = 500, leaving half a cell
        // unscrolled.
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[force_grid_offsetx]), 2);
        EXPECT_EQ(ShownNumber(fx[force_grid_centrex]), 500);
        // Half a cell left of the grid's centre: -1.
        Views(150, 0, 600, 600);
        // The middle is 450 against a centre of 500, which is -0.5 cells. Flooring gives -1 where
        // cutting towards zero would give 0, so the offset goes from 2 to 1 and the centre to 400.
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[force_grid_offsetx]), 1);
        EXPECT_EQ(ShownNumber(fx[force_grid_centrex]), 400);
        // -(size + 3) cells adds size - 3.
        Views(150 - 1100, 0, 600, 600);
        // The middle is -650 against a centre of 400: -10.5 cells, floored to -11. The offset
        // wraps within the 8 columns, 1 - 11 = -10, which is 6, while the centre moves by the full
        // -1100.
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[force_grid_offsetx]), std::fmod(1 + 8 - 3, 8));
        EXPECT_EQ(ShownNumber(fx[force_grid_centrex]), 400 - 1100);
        // A new size rebuilds the grid instead of scrolling it, and the centre jumps to the view's
        // middle, 700 / 2 = 350. Seven inner cells over 700 keep the cell at 100.
        fx[param_force_grid_sizex] = 9;
        Views(0, 0, 700, 600);
        Call(fx, step);
        EXPECT_EQ(Value(fx[force_grid]).ArrayLength(), 9 * 8 * 2);
        EXPECT_EQ(ShownNumber(fx[force_grid_centrex]), 350);
        // Every stored force is the wind plus the blowers' pushes.
        for (double f : Numbers(fx[force_grid])) EXPECT_TRUE(std::isfinite(f));
    });
}

TEST_F(WindTest, TwoVisibleViewsMakeOneRegionAndViewsOffTakeTheRoom)
{
    OnManager([&] {
        const double second[4] = {500, 400, 100, 100};
        // The region is the rectangle around both views, gap included: right edge 500 + 100 = 600,
        // lower edge 400 + 100 = 500 and middle 300.
        Views(0, 0, 320, 180, second);
        const Value fx = Fresh();
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[views_minx]), 0);
        EXPECT_EQ(ShownNumber(fx[views_maxx]), 600);
        EXPECT_EQ(ShownNumber(fx[views_maxy]), 500);
        EXPECT_EQ(ShownNumber(fx[views_centrex]), 300);
        view_enabled = false;
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[views_maxx]), ShownNumber(room_width));
        EXPECT_EQ(ShownNumber(fx[views_maxy]), ShownNumber(room_height));
    });
}

TEST_F(WindTest, LoweredBlowersGoAsTheyLeaveAndRaisedOnesComeAtTheEdges)
{
    OnManager([&] {
        Views(0, 0, 320, 180);
        const Value fx = Fresh();
        fx[param_num_particles] = 0;
        Call(fx, step);
        ASSERT_EQ(ShownNumber(fx[num_blowers]), 3);
        // Lowering the count does not remove blowers that are still in the region, so the next
        // step keeps all 3.
        fx[param_num_blowers] = 1;
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[num_blowers]), 3);
        // Send one far out of the region downwards: it leaves.
        static_cast<Value>(Value(fx[blowers])[0])[posy] = 10000;
        // The blower that left is not replaced, because 3 is above the wanted 1. The count drops
        // by that one to 2 and not straight to 1, as the others are still inside.
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[num_blowers]), 2);
        // A raised count is filled within one step, from 2 to 5, so the last entry, index 4, was
        // placed by this very step.
        fx[param_num_blowers] = 5;
        Call(fx, step);
        EXPECT_EQ(ShownNumber(fx[num_blowers]), 5);
        const Value b = Value(fx[blowers])[4];
        const double x = ShownNumber(b[posx]), s = ShownNumber(b[size]);
        // Placed touching the region from outside, then moved one step.
        EXPECT_TRUE(std::fabs(x - (0 - s)) < s * 0.1 || std::fabs(x - (320 + s)) < s * 0.1) << x << " " << s;
    });
}

TEST_F(WindTest, TrailRingsCommitDropTheOldestAndRefuseUnderTwoSlots)
{
    OnManager([&] {
        const double fps = ShownNumber(game_get_speed(0));
        const Value fx = Fresh();
        // Sets the shortest segment to 10 px, as a square, so that the distances below fall
        // clearly on one side or the other.
        fx[trail_min_segment_length_sq] = 100;
        // A ring of 4 slots: at most 3 points.
        const Value t = Value(fx[spawn_trail])(3.0 / fps - 1e-9, 2);
        ASSERT_EQ(ShownNumber(t[total_num_segs]), 4);
        ASSERT_EQ(ShownNumber(fx[num_trails]), 1);
        const Value add = fx[add_trail_segment];
        // The first point fills two slots, the committed point and a live one on top of it that
        // will follow the particle. The head index is the slot after the live point.
        add(t, 0, 0);
        EXPECT_EQ(ShownNumber(t[num_segs]), 2);
        EXPECT_EQ(ShownNumber(t[head_segment]), 2);
        // 5 px squared is 25, below 100, so no slot is used up. The next point is at least 10 px
        // from the committed one and does take a slot.
        add(t, 5, 0);  // too short: the live point follows
        EXPECT_EQ(ShownNumber(t[num_segs]), 2);
        add(t, 20, 0);  // committed
        EXPECT_EQ(ShownNumber(t[num_segs]), 3);
        // Three points are the most a ring of 4 slots holds, so a new one costs the oldest: the
        // count stays at 3 and the tail moves from 0 to 1.
        add(t, 40, 0);  // full: the tail moves
        EXPECT_EQ(ShownNumber(t[num_segs]), 3);
        EXPECT_EQ(ShownNumber(t[tail_segment]), 1);
        // The side points stand at right angles to the path.
        const double hw = ShownNumber(t[halfwidth]);
        // The slot just before the head, which is the live point. Adding 3 modulo 4 is a step back
        // by one that cannot go negative when the head has wrapped to 0.
        const double c = ShownNumber((Value(t[head_segment]) + 3) % 4);
        EXPECT_NEAR(ShownNumber(Value(t[pt1_posy])[c]), -hw, 1e-12);
        EXPECT_NEAR(ShownNumber(Value(t[pt2_posy])[c]), hw, 1e-12);

        const Value two = Value(fx[spawn_trail])(0.5 / fps, 2);
        ASSERT_EQ(ShownNumber(two[total_num_segs]), 2);
        add(two, 1, 1);
        // With two slots the first point and its live copy fill the ring, so the head wraps round
        // and meets the tail.
        EXPECT_EQ(ShownNumber(two[head_segment]), ShownNumber(two[tail_segment]));
        // Two trails were spawned so far, and after this pass one is left.
        Call(fx, update_trails);
        EXPECT_EQ(ShownNumber(fx[num_trails]), 1);

        DebugLines lines;
        const Value none = Value(fx[spawn_trail])(0, 2);
        add(none, 1, 1);
        add(none, 2, 2);
        // A lifetime of 0 leaves a ring too small to hold a segment. Each of the two calls reports
        // it and returns without storing a point; unlike the step's messages in the next test,
        // this one repeats.
        EXPECT_EQ(DebugLines::Count("Trail has less than two segments and is unusable."), 2);
        EXPECT_EQ(ShownNumber(none[num_segs]), 0);
        // An absurd lifetime does not size the ring by it.
        const Value huge = Value(fx[spawn_trail])(1e9, 2);
        // The ring's size is capped at 3601 slots, so a lifetime of 1e9 seconds does not become an
        // allocation of billions of entries.
        EXPECT_LE(ShownNumber(huge[total_num_segs]), 3601);
    });
}

TEST_F(WindTest, TheOpenCasesSayItOnceAndLeaveNoNaN)
{
    OnManager([&] {
        DebugLines lines;
        Views(0, 0, 320, 180);
        // Views stay enabled but none is visible, which is different from views being off: there
        // is no region at all, so the step returns without counting a frame, and two steps give
        // one message.
        view_visible[0] = false;
        const Value empty = Fresh();
        Call(empty, step);
        Call(empty, step);
        EXPECT_EQ(ShownNumber(empty[num_particles]), 0);
        EXPECT_EQ(ShownNumber(empty[frame]), 0);
        EXPECT_EQ(DebugLines::Count("Wind effect: no visible region; nothing moves."), 1);

        Views(0, 0, 320, 180);
        const Value small = Fresh();
        // Two of the cells across are margins, so a size of 2 leaves none for the view; 3 is the
        // smallest size that leaves one.
        small[param_force_grid_sizex] = 2;
        small[param_particle_update_skip] = -3;
        small[param_particle_spawn_time] = 0;
        small[sprwidth] = -1;
        // Three steps, so that a message given on each of them would be counted three times and
        // not once.
        for (int i = 0; i < 3; ++i) Call(small, step);
        EXPECT_EQ(ShownNumber(small[force_grid_sizex]), 3);
        EXPECT_EQ(DebugLines::Count("Wind effect: a force grid that small leaves no cells for the views; it is enlarged."),
                  1);
        EXPECT_EQ(DebugLines::Count("Wind effect: a particle update skip below 0 counts as 0."), 1);
        const Value ps = small[particles];
        for (int32_t i = 0; i < ShownNumber(small[num_particles]); ++i) {
            const Value p = ps[i];
            for (const Var* m : {&posx, &posy, &velx, &vely}) EXPECT_TRUE(std::isfinite(ShownNumber(p[*m]))) << m->name();
        }
        // A lifetime of 0 frames is at least one frame.
        small[param_particle_lifetime_min] = 0;
        small[param_particle_lifetime_max] = 0;
        const Value p = Value(small[setup_particle])(0, 10, 0, 10, 0, 5, 5, 0, 0, 60, true);
        EXPECT_EQ(ShownNumber(p[lifetime]), 1);
    });
}

// ---- the step against the model --------------------------------------------------------

// The engine's random draws while a DrawLog lives, as the model reads
// them: "draw NAME ARG... RESULT".
std::vector<std::string> drawLines;
// One slot for each replaced routine, so a second DrawLog must not be made while one lives.
TRoutine randomOriginal = nullptr, rangeOriginal = nullptr, irangeOriginal = nullptr;

void LogDraw(const char* name, TRoutine original, RValue& result, CInstance* self, CInstance* other, int argc,
             RValue* args)
{
    // The original runs first, so the game gets the numbers it would get without the log and the
    // generator moves on as usual; the log merely writes down what was drawn.
    original(result, self, other, argc, args);
    std::string line = std::string("draw ") + name;
    char number[40];
    for (int i = 0; i < argc; ++i) {
        // 17 significant digits are enough for a double to be read back unchanged, so the model
        // works on the same numbers as the game. The longest such number fits the 40 characters
        // easily.
        std::snprintf(number, sizeof number, " %.17g", Value::Copy(args[i]).Real());
        line += number;
    }
    std::snprintf(number, sizeof number, " %.17g", Value::Copy(result).Real());
    drawLines.push_back(line + number);
}

// A routine gets no hint of the name it was called by, so each built-in needs a wrapper of its own
// that passes its name and its original.
void LogRandom(RValue& r, CInstance* s, CInstance* o, int n, RValue* a) { LogDraw("random", randomOriginal, r, s, o, n, a); }
void LogRange(RValue& r, CInstance* s, CInstance* o, int n, RValue* a)
{
    LogDraw("random_range", rangeOriginal, r, s, o, n, a);
}
void LogIRange(RValue& r, CInstance* s, CInstance* o, int n, RValue* a)
{
    LogDraw("irandom_range", irangeOriginal, r, s, o, n, a);
}

struct DrawLog {
    DrawLog()
    {
        Take("random", &randomOriginal, &LogRandom);
        Take("random_range", &rangeOriginal, &LogRange);
        Take("irandom_range", &irangeOriginal, &LogIRange);
        drawLines.clear();
    }
    ~DrawLog()
    {
        Function_Replace("random", randomOriginal);
        Function_Replace("random_range", rangeOriginal);
        Function_Replace("irandom_range", irangeOriginal);
    }
    // The original must be fetched before the replacement. The other way round the logger would be
    // saved as its own original and call itself without end.
    static void Take(const char* name, TRoutine* original, TRoutine with)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id));
        Function_GetInfo(id, nullptr, original, nullptr);
        Function_Replace(name, with);
    }
};

std::string Line(char kind, const std::vector<double>& values)
{
    std::string out(1, kind);
    char number[40];
    for (double v : values) {
        std::snprintf(number, sizeof number, " %.17g", v);
        out += number;
    }
    return out;
}

// The state the model prints after a call: the light line, and the whole
// state on every 20th call and the last.
void StateLines(const Value& fx, int call, int calls, std::vector<std::string>* out)
{
    std::vector<double> light;
    // The order of these members is an agreement with the model, which prints bare numbers in the
    // same order. Adding or moving one here needs the same change there.
    for (const Var* m : {&frame, &views_minx, &views_maxx, &views_miny, &views_maxy, &views_centrex, &views_centrey,
                         &force_grid_centrex, &force_grid_centrey, &force_grid_offsetx, &force_grid_offsety,
                         &num_blowers, &num_particles, &num_trails, &time_since_last_particle,
                         &particle_scale_compensation}) {
        light.push_back(ShownNumber(fx[*m]));
    }
    out->push_back(Line('L', light));
    // Calls are counted from 0, so the 20th is number 19. Over 600 calls this gives 600 light
    // lines and 30 full ones, and the last call, 599, is already one of the 30.
    if (call % 20 != 19 && call != calls - 1) return;
    std::vector<double> full = Numbers(fx[force_grid]);
    const Value bs = fx[blowers], ps = fx[particles], ts = fx[trails];
    // The loops run to the effect's own counts and not to the arrays' lengths, since the counts
    // say how many records are in use.
    for (int32_t i = 0; i < ShownNumber(fx[num_blowers]); ++i) {
        const Value b = bs[i];
        for (const Var* m : {&posx, &posy, &size, &rot, &rotspeed, &force, &velx, &vecx, &vecy}) {
            full.push_back(ShownNumber(b[*m]));
        }
    }
    for (int32_t i = 0; i < ShownNumber(fx[num_particles]); ++i) {
        const Value p = ps[i];
        for (const Var* m : {&posx, &posy, &lastposx, &lastposy, &velx, &vely, &rot, &rotspeed, &mass, &lifetime,
                             &spawnframe, &subimage}) {
            full.push_back(ShownNumber(p[*m]));
        }
        full.push_back(Value(p[trail]).IsUndefined() ? 0 : 1);
    }
    for (int32_t i = 0; i < ShownNumber(fx[num_trails]); ++i) {
        const Value t = ts[i];
        for (const Var* m : {&tail_segment, &head_segment, &num_segs, &total_num_segs, &lifetime, &halfwidth}) {
            full.push_back(ShownNumber(t[*m]));
        }
        // On a trail, frame is an array with one number for each slot, while on the effect the
        // same name is the step counter. The whole rings are written, including slots that hold no
        // current point, so the model must keep those alike too.
        for (const Var* m : {&posx, &posy, &pt1_posx, &pt1_posy, &pt2_posx, &pt2_posy, &frame}) {
            for (double v : Numbers(t[*m])) full.push_back(v);
        }
    }
    out->push_back(Line('S', full));
}

std::vector<double> Tokens(const std::string& line)
{
    // Skips the letter for the kind of line. Reading stops at the first token that is no number,
    // so a damaged line comes out short and the caller's length check reports it.
    std::istringstream in(line.substr(1));
    std::vector<double> out;
    for (double v; in >> v;) out.push_back(v);
    return out;
}

TEST_F(WindTest, StepFollowsTheModelOverAScriptedCamera)
{
    const int calls = 600;
    std::vector<std::string> game;
    std::ostringstream input;
    OnManager([&] {
        const double fps = ShownNumber(game_get_speed(0));
        input << "fps " << fps << " sprite " << ShownNumber(sprite_get_width(game::spr_particle)) << " "
              << ShownNumber(sprite_get_height(game::spr_particle)) << " " << ShownNumber(sprite_get_number(game::spr_particle))
              << "\n";
        // Made before the effect and kept through all the calls, so the log is one unbroken
        // sequence of draws that the model can read in order.
        DrawLog log;
        const Value fx = Fresh();
        for (int f = 0; f < calls; ++f) {
            // Drifting right, a jump, then drifting back left; a second view
            // from call 300 on.
            const double x = f < 150 ? 40 + 2 * f : 40 + 300 + 400 - 3 * (f - 150);
            const double y = 20 + 0.5 * f;
            const double second[4] = {x + 500, 60, 200, 150};
            Views(x, y, 320, 180, f >= 300 ? second : nullptr);
            input << "call " << f << " " << (f >= 300 ? 2 : 1) << "\n";
            char rect[160];
            // The rectangle is written with 17 digits, for the model must see the very doubles
            // that Views was given.
            std::snprintf(rect, sizeof rect, "view %.17g %.17g 320 180\n", x, y);
            input << rect;
            if (f >= 300) {
                std::snprintf(rect, sizeof rect, "view %.17g 60 200 150\n", x + 500);
                input << rect;
            }
            Call(fx, step);
            StateLines(fx, f, calls, &game);
        }
        // The draws follow after all the calls and views. The model takes the next one whenever
        // its own step needs a random number, so one draw too many or too few puts all later ones
        // out of step.
        for (const std::string& d : drawLines) input << d << "\n";
    });
    const std::string path = Folder().File("wind_model_input.txt");
    {
        std::ofstream file(path);
        file << input.str();
    }
    const std::string text = config_test::RunPython({LH_WIND_MODEL, path});
    std::vector<std::string> model;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        if (!l.empty()) model.push_back(l);
    }
    // Fatal, because the loop below indexes both lists with one counter. The start of the model's
    // output is shown, which helps when it stopped early.
    ASSERT_EQ(model.size(), game.size()) << text.substr(0, 2000);
    for (size_t i = 0; i < game.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        ASSERT_EQ(model[i][0], game[i][0]) << model[i].substr(0, 200);
        const std::vector<double> a = Tokens(game[i]), b = Tokens(model[i]);
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            // The tolerance is relative for large values and absolute for small ones: 5e-6 at
            // 5000, and 1e-9 for anything below 1.
            ASSERT_NEAR(a[k], b[k], 1e-9 * std::max(1.0, std::fabs(b[k]))) << "value " << k;
        }
    }
}

// ---- drawing ------------------------------------------------------------------------

const std::vector<std::string>& DrawBuiltins()
{
    static const std::vector<std::string> names = {
        "gpu_push_state",     "gpu_pop_state",      "draw_sprite_ext", "draw_primitive_begin",
        "draw_primitive_end", "draw_vertex_colour", "draw_arrow",      "draw_circle"};
    return names;
}

std::vector<std::string> Names(const std::vector<ShaderRecorder::Call>& calls)
{
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.builtin);
    return out;
}

int CountOf(const std::vector<ShaderRecorder::Call>& calls, const std::string& name)
{
    int n = 0;
    for (const auto& c : calls) n += c.builtin == name;
    return n;
}

TEST_F(WindTest, LayerEndDrawsOnlyInThePlainDrawPassAndPutsTheStateBack)
{
    OnManager([&] {
        Views(0, 0, 320, 180);
        const Value fx = Fresh();
        fx[param_particle_spawn_all_at_start] = 1;
        fx[param_trail_chance] = 100;
        fx[param_num_particles] = 5;
        // Several steps are run so that the trails have collected points before anything is drawn.
        for (int i = 0; i < 3; ++i) Call(fx, step);
        draw_set_colour_b(12345);
        draw_set_alpha_b(0.5);
        // The alpha is compared with what the built-in reads back, not with 0.5, so the check does
        // not depend on how precisely the engine stores it.
        const double alpha_before = ShownNumber(draw_get_alpha_b());
        // layer_end draws in pass (8, 0). These pairs share either the type or the number with it
        // or neither, so a check of one of the two values alone would not be enough.
        for (const auto& [type, number] : {std::pair{8, 1}, std::pair{8, 64}, std::pair{72, 0}, std::pair{3, 0}}) {
            ShaderRecorder recorder(DrawBuiltins());
            InPass pass(type, number);
            Call(fx, layer_end);
            EXPECT_TRUE(recorder.Calls().empty()) << type << "/" << number;
        }
        for (const double debug : {0.0, 0.5, 1.5}) {
            SCOPED_TRACE(debug);
            fx[param_debug_grid] = debug;
            ShaderRecorder recorder(DrawBuiltins());
            InPass pass(8, 0);
            static_cast<Value>(fx[layer_end])(7);
            const auto& calls = recorder.Calls();
            const auto names = Names(calls);
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.front(), "gpu_push_state");
            EXPECT_EQ(names.back(), "gpu_pop_state");
            EXPECT_EQ(CountOf(calls, "gpu_push_state"), 1);
            EXPECT_EQ(CountOf(calls, "draw_sprite_ext"), 5);
            // Trails, then particles.
            size_t last_vertex = 0, first_sprite = names.size();
            // Finds the last trail vertex and the first sprite. Since all the sprites come after
            // the last vertex, the trails lie under the particles.
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == "draw_vertex_colour") last_vertex = i;
                if (names[i] == "draw_sprite_ext" && first_sprite == names.size()) first_sprite = i;
            }
            EXPECT_LT(last_vertex, first_sprite);
            EXPECT_EQ(CountOf(calls, "draw_primitive_begin"), CountOf(calls, "draw_primitive_end"));
            const int arrows = CountOf(calls, "draw_arrow");
            // The debug value is compared with 0 and with 1. Above 0 there is an arrow for each of
            // the 8 * 8 cells; above 1 each of the 3 blowers adds an arrow and a circle, so 1.5
            // gives 67 arrows.
            EXPECT_EQ(arrows, debug > 1 ? 64 + 3 : debug > 0 ? 64 : 0);
            EXPECT_EQ(CountOf(calls, "draw_circle"), debug > 1 ? 3 : 0);
            EXPECT_EQ(ShownNumber(draw_get_colour_b()), 12345);
            EXPECT_EQ(ShownNumber(draw_get_alpha_b()), alpha_before);
        }
        // An error inside the drawing still pops the state it pushed.
        fx[force_grid] = "not an array"_s;
        fx[param_debug_grid] = 1;
        ShaderRecorder recorder(DrawBuiltins());
        InPass pass(8, 0);
        const std::string error = RunOn(Manager(), [&] { Call(fx, layer_end); });
        EXPECT_NE(error.find("trying to index variable that is not an array"), std::string::npos) << error;
        EXPECT_EQ(CountOf(recorder.Calls(), "gpu_push_state"), 1);
        EXPECT_EQ(CountOf(recorder.Calls(), "gpu_pop_state"), 1);
        EXPECT_EQ(ShownNumber(draw_get_colour_b()), 12345);
    });
}

// A scrolled grid draws each cell's arrow from the cell its offsets name:
// drawn column x from grid column (x + 2) mod 8, drawn row y from grid row
// (y + 1) mod 8, centred on the drawn cell, as long as the force times the
// debug scale.
TEST_F(WindTest, DebugArrowsComeFromTheScrolledCellAndCentreOnTheDrawnOne)
{
    OnManager([&] {
        Views(0, 0, 600, 600);
        const Value fx = Fresh();
        fx[param_num_particles] = 0;
        // The first step builds the grid around the middle, 300. Without it the second step would
        // build the grid at the new place instead of scrolling to it, and the offsets would be 0.
        Call(fx, step);
        // Cells are 100 px: 2.5 cells right and 1.5 down scroll by 2 and 1.
        Views(250, 150, 600, 600);
        Call(fx, step);
        ASSERT_EQ(ShownNumber(fx[force_grid_offsetx]), 2);
        ASSERT_EQ(ShownNumber(fx[force_grid_offsety]), 1);
        ASSERT_EQ(ShownNumber(fx[force_grid_sizex]), 8);
        ASSERT_EQ(ShownNumber(fx[force_grid_sizey]), 8);
        // Grid cell (kx, ky) pushes (kx + 1, -(ky + 1)) / 10: at scale 10
        // its arrow is (kx + 1, -(ky + 1)) long.
        const Value grid = array_create(0);
        // The layout is row by row with two numbers a cell, so cell (kx, ky) begins at (ky * 8 +
        // kx) * 2. Each cell gets its own pair, so an arrow shows which cell it was read from.
        for (int ky = 0; ky < 8; ++ky) {
            for (int kx = 0; kx < 8; ++kx) {
                array_push_b(grid, (kx + 1) / 10.0);
                array_push_b(grid, -(ky + 1) / 10.0);
            }
        }
        fx[force_grid] = grid;
        fx[param_debug_grid] = 1;
        // The grid is 800 wide and high, so its corner lies 400 before its centre: 500 - 400 = 100
        // and 400 - 400 = 0.
        const double left = ShownNumber(fx[force_grid_centrex]) - 400;
        const double top = ShownNumber(fx[force_grid_centrey]) - 400;
        EXPECT_EQ(left, 100);
        EXPECT_EQ(top, 0);
        ShaderRecorder recorder({"draw_arrow"});
        InPass pass(8, 0);
        Call(fx, layer_end);
        const auto& calls = recorder.Calls();
        ASSERT_EQ(calls.size(), 64u);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const auto& v = calls[y * 8 + x].values;
                // For the last drawn cell, (7, 7), the column is (7 + 2) mod 8 = 1 and the row (7
                // + 1) mod 8 = 0, so its arrow must be 2 right and 1 up.
                const double lx = (x + 2) % 8 + 1, ly = -((y + 1) % 8 + 1);
                EXPECT_NEAR(v[2] - v[0], lx, 1e-9);
                EXPECT_NEAR(v[3] - v[1], ly, 1e-9);
                // The arrow's middle lies in the drawn cell's middle, not its start: for column 0
                // that is 100 + 50 = 150.
                EXPECT_NEAR((v[0] + v[2]) / 2, left + (x + 0.5) * 100, 1e-9);
                EXPECT_NEAR((v[1] + v[3]) / 2, top + (y + 0.5) * 100, 1e-9);
                EXPECT_EQ(v[4], 10);
            }
        }
    });
}

TEST_F(WindTest, ParticlesDrawAlignedScaledAndColouredByAge)
{
    struct Case {
        double dx, dy, angle;
    };
    // The offsets from the last position and the turn expected for them. Moving up the screen is 0
    // and right is -90. An x offset of exactly 0 gives 0 even when moving down, while the smallest
    // offset to a side gives nearly 180 either way.
    const Case cases[] = {{0, -3, 0}, {0, 3, 0}, {2, -2, -45}, {-2, -2, 45}, {0.0001, 5, -180}, {-0.0001, 5, 180},
                          {4, 0.0001, -90}, {-4, 0.0001, 90}};
    OnManager([&] {
        const Value fx = Fresh();
        fx[param_particle_col_1] = Array(1, 0, 0, 1);
        fx[param_particle_col_4] = Array(0, 0, 1, 0);
        Call(fx, update_colours);
        // With frame 50, a spawn frame of 0 and a lifetime of 100, the age is 0.5. The same frame
        // makes the last record, with a lifetime of 10, five times too old.
        fx[frame] = 50;
        const Value list = array_create(0);
        int n = 0;
        for (const Case& c : cases) {
            // Half-way through its life, at rotation 10.
            const Value p = Struct({{velx, 0}, {vely, 0}, {rot, 10}, {rotspeed, 0}, {subimage, 0}, {mass, 0.005},
                                    {lifetime, 100}, {spawnframe, 0}});
            p[posx] = 100 + c.dx;
            p[posy] = 100 + c.dy;
            p[lastposx] = 100;
            p[lastposy] = 100;
            p[cols] = Value(fx[particle_col]);
            p[alphas] = Value(fx[particle_alpha]);
            p[trail] = Value();
            array_push_b(list, p);
            ++n;
        }
        // One past the end of its life draws as at its end.
        const Value old = Struct({{velx, 0}, {vely, 0}, {rot, 0}, {rotspeed, 0}, {subimage, 0}, {mass, 0.01},
                                  {lifetime, 10}, {spawnframe, 0}});
        old[posx] = 1;
        old[posy] = 1;
        old[lastposx] = 1;
        old[lastposy] = 1;
        old[cols] = Value(fx[particle_col]);
        old[alphas] = Value(fx[particle_alpha]);
        old[trail] = Value();
        array_push_b(list, old);
        fx[particles] = list;
        fx[num_particles] = n + 1;
        fx[particle_scale_compensation] = 100;
        ShaderRecorder recorder({"draw_sprite_ext"});
        Call(fx, draw_particles);
        const auto& calls = recorder.Calls();
        ASSERT_EQ(calls.size(), static_cast<size_t>(n + 1));
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const auto& v = calls[i].values;
            // The scale is mass times compensation times the sprite scale, 0.005 * 100 * 0.25 =
            // 0.125. The start and end scales are equal by default, so age does not enter.
            EXPECT_NEAR(v[4], 0.005 * 100 * 0.25, 1e-12);
            const double angle = cases[i].dx == 0 ? 0 : cases[i].angle;
            // The turn is added to the particle's own rotation of 10. The loose tolerance covers
            // the small offsets of 0.0001, which tilt the angle by about a thousandth of a degree.
            EXPECT_NEAR(v[6], 10 + angle, 1e-2);
            // Half-way from red to transparent blue.
            EXPECT_NEAR(v[8], 0.5, 1e-12);
        }
        EXPECT_NEAR(calls[n].values[8], 0, 1e-12);
        EXPECT_EQ(calls[n].values[7], 255 * 65536);
    });
}

TEST_F(WindTest, TrailsDrawAsStripsOrListsColouredByTheirPointsAges)
{
    OnManager([&] {
        const double fps = ShownNumber(game_get_speed(0));
        const Value fx = Fresh();
        fx[trail_min_segment_length_sq] = 100;
        const Value t = static_cast<Value>(fx[spawn_trail])(20 / fps, 4);
        const Value add = fx[add_trail_segment];
        // The frame is set before each point is added, since a point stores the frame at which it
        // was made and its age is counted from that.
        for (int f = 0; f < 3; ++f) {
            fx[frame] = f;
            add(t, 30 * f, 0);
        }
        t[alphas] = Array(1, 0.5, 0, 0);
        t[alphascale] = 0.5;
        const double hw = ShownNumber(t[halfwidth]);
        // Slots 0 to 3: (0, 0) at frame 0, (30, 0) at 1, (60, 0) at 2 and
        // the live point on it; ages 0.1, 0.05, 0 and 0 of the lifetime.
        struct Point {
            double x, alpha;
        };
        // The first point is 2 frames old out of 20, an age of 0.1. That is a fifth of the way to
        // the stop at 0.5, so the alpha is 1 - 0.2 * 0.5 = 0.9, and the trail's own scale of 0.5
        // halves it to 0.45.
        const Point points[] = {{0, 0.9 * 0.5}, {30, 0.95 * 0.5}, {60, 0.5}, {60, 0.5}};
        const auto expect = [&](const ShaderRecorder::Call& c, const Point& p, double side) {
            ASSERT_EQ(c.builtin, "draw_vertex_colour");
            EXPECT_NEAR(c.values[0], p.x, 1e-9);
            EXPECT_NEAR(c.values[1], side * hw, 1e-9);
            EXPECT_NEAR(c.values[3], p.alpha, 1e-9);
        };
        {
            ShaderRecorder recorder({"draw_primitive_begin", "draw_primitive_end", "draw_vertex_colour"});
            Call(fx, draw_trails);
            const auto& calls = recorder.Calls();
            // One call to begin, two side points for each of the 4 points, and one to end.
            ASSERT_EQ(calls.size(), 1 + 8 + 1u);
            EXPECT_EQ(calls[0].values[0], 5);
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(k);
                expect(calls[1 + 2 * k], points[k], -1);
                expect(calls[2 + 2 * k], points[k], 1);
            }
            EXPECT_EQ(calls.back().builtin, "draw_primitive_end");
        }
        fx[trails_use_trilists] = 1;
        ShaderRecorder recorder({"draw_primitive_begin", "draw_primitive_end", "draw_vertex_colour"});
        Call(fx, draw_trails);
        const auto& calls = recorder.Calls();
        ASSERT_EQ(calls.size(), 1 + 18 + 1u);
        EXPECT_EQ(calls[0].values[0], 4);
        // Each segment is two triangles that share the edge from the previous point's far side to
        // the current point's near side. Three segments of six vertices make 18, including the
        // last one, which has no length because the live point lies on the committed one.
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const Point &prev = points[k], &cur = points[k + 1];
            expect(calls[1 + 6 * k], prev, -1);
            expect(calls[2 + 6 * k], prev, 1);
            expect(calls[3 + 6 * k], cur, -1);
            expect(calls[4 + 6 * k], cur, -1);
            expect(calls[5 + 6 * k], prev, 1);
            expect(calls[6 + 6 * k], cur, 1);
        }
    });
}

// The trails' vertices and the particles' sprites are drawn in place for
// reals and through the built-ins while a stand-in runs in their place (the
// recorder of the tests above): both ways draw the same pixels, and
// arguments that are no reals (text that reads as a number, an integer
// kind) draw as the built-in converts them.
TEST_F(WindTest, TrailsAndParticlesDrawTheSamePixelsInPlaceAndThroughTheBuiltIns)
{
    KeepRasterizing();
    // Compared whole, without printing a few thousand bytes on a mismatch.
    const auto blank = [](const std::string& bytes) { return bytes.find_first_not_of('\0') == std::string::npos; };
    OnManager([&] {
        const double fps = ShownNumber(game_get_speed(0));
        const Value fx = Fresh();
        fx[trail_min_segment_length_sq] = 4;
        const Value add = fx[add_trail_segment];
        for (int k = 0; k < 3; ++k) {
            const Value t = static_cast<Value>(fx[spawn_trail])(12 / fps, 6 + 2 * k);
            for (int f = 0; f < 6; ++f) {
                fx[frame] = f;
                add(t, 7.25 + 13.5 * f, 6.5 + 9 * k + 2.75 * (f % 2));
            }
            t[alphas] = Array(1, 0.6, 0.2, 0);
            t[cols] = Array(0xFF, 0xFF00, 0xFF0000, 0xFFFFFF);
        }
        // Moves past the last point's frame, so the points are 3 to 8 frames old out of 12 and
        // their colours come from between the stops.
        fx[frame] = 8;
        // Each drawing gets a new surface cleared to transparent, so nothing of the one before can
        // show. The target is reset before the bytes are read, and the surface is freed after
        // that.
        const auto pixels = [&](const auto& draw) {
            const Value target = surface_create_b(96, 40);
            surface_set_target_b(target);
            draw_clear_alpha_b(0, 0);
            draw();
            surface_reset_target_b();
            const std::string bytes = game_test::SurfaceBytes(target);
            surface_free_b(target);
            return bytes;
        };
        const std::string in_place = pixels([&] { Call(fx, draw_trails); });
        const std::string built_in = pixels([&] {
            // While the recorder lives, the vertices take the way through the built-in. It passes
            // the calls on to the real drawing, otherwise this surface would stay empty and the
            // comparison would fail.
            ShaderRecorder recorder({"draw_vertex_colour"});
            Call(fx, draw_trails);
            // Two vertices for each point of the three trails.
            EXPECT_GE(recorder.Calls().size(), 3 * 2 * 6u);
        });
        ASSERT_EQ(in_place.size(), 96 * 40 * 4u);
        // Two empty surfaces would also be equal, so the first one is checked for content before
        // the comparison counts for anything.
        EXPECT_FALSE(blank(in_place));
        EXPECT_TRUE(in_place == built_in);

        // A field of particles over the surface, aligned, scaled and coloured
        // by their ages, with a subimage past the sprite's frames.
        const Value list = array_create(0);
        // At frame 8 the ages run from 8 to 19 of 20 frames, so all colour stops come into play.
        // The sideways move is k % 3, which gives both particles without any and particles that
        // turn to follow it.
        for (int k = 0; k < 12; ++k) {
            const Value p = Struct({{velx, 0}, {vely, 0}, {rot, 17.5 * k}, {rotspeed, 0}, {subimage, 3 * k},
                                    {mass, 0.004 + 0.0005 * k}, {lifetime, 20}, {spawnframe, -k}});
            p[posx] = 6.5 + 7.25 * k;
            p[posy] = 8 + 2.5 * k;
            p[lastposx] = 6.5 + 7.25 * k - (k % 3);
            p[lastposy] = 7 + 2.5 * k;
            p[cols] = Array(0xFF, 0xFF00FF, 0xFFFF, 0xFFFFFF);
            p[alphas] = Array(1, 0.7, 0.4, 0);
            p[trail] = Value();
            array_push_b(list, p);
        }
        fx[particles] = list;
        fx[num_particles] = 12;
        fx[particle_scale_compensation] = 120;
        const std::string sprites = pixels([&] { Call(fx, draw_particles); });
        EXPECT_FALSE(blank(sprites));
        EXPECT_TRUE(sprites == pixels([&] {
                        ShaderRecorder recorder({"draw_sprite_ext"});
                        Call(fx, draw_particles);
                        EXPECT_EQ(recorder.Calls().size(), 12u);
                    }));

        const auto triangle = [&](const Value& x, const Value& colour, const Value& alpha) {
            return pixels([&] {
                draw_primitive_begin(4);
                kit::draw_vertex_colour(x, 2.5, colour, alpha);
                kit::draw_vertex_colour(60.75, 30, colour, alpha);
                kit::draw_vertex_colour(4, 36.25, colour, alpha);
                draw_primitive_end();
            });
        };
        const std::string reals = triangle(Value(10.5), Value(0x3399CC), Value(0.75));
        EXPECT_FALSE(blank(reals));
        // The x as text and the colour as an integer kind must give the same pixels as the reals.
        EXPECT_TRUE(triangle("10.5"_s, integer(0x3399CC), Value(0.75)) == reals);
        EXPECT_TRUE(triangle(Value(10.5), Value(0x3399CC), Value(true)) == triangle(Value(10.5), Value(0x3399CC), 1));
        const std::string error = RunOn(Manager(), [&] {
            draw_primitive_begin(4);
            kit::draw_vertex_colour("wide"_s, 0, 0, 1);
            draw_primitive_end();
        });
        EXPECT_NE(error.find("draw_vertex_colour"), std::string::npos) << error;

        const auto sprite = [&](const Value& which, const Value& subimg, const Value& x) {
            return pixels([&] { kit::draw_sprite_ext(which, subimg, x, 20, 1.5, 2, 30, 0xFFC080, 0.8); });
        };
        const std::string drawn = sprite(Value(game::spr_particle), 0, 40.5);
        EXPECT_FALSE(blank(drawn));
        EXPECT_TRUE(sprite(Value(game::spr_particle), integer(0), "40.5"_s) == drawn);
        // A fractional index is cut to the whole sprite index, so 0.25 more is still the same
        // sprite.
        EXPECT_TRUE(sprite(Value(game::spr_particle.index + 0.25), 0, 40.5) == drawn);
        EXPECT_TRUE(sprite(integer(game::spr_particle.index), 0, 40.5) == drawn);
        // Builds the 32-bit integer kind by hand, so that the index is tried in this kind as well
        // as in the one that integer() makes.
        RValue int32_index{};
        int32_index.InitInt32(game::spr_particle.index);
        EXPECT_TRUE(sprite(Value::Adopt(int32_index), 0, 40.5) == drawn);
        const std::string missing = RunOn(Manager(), [&] { kit::draw_sprite_ext(-7, 0, 0, 0, 1, 1, 0, 0, 1); });
        EXPECT_NE(missing.find("Unable to render sprite"), std::string::npos) << missing;
    });
}

// The gradient's spans in reals against the general steps (taken when a
// stop is an integer kind), at and about the stops' edges and the
// comparison epsilon: the same span and amount.
TEST_F(WindTest, GradientSpansOfRealsAnswerAsTheGeneralSteps)
{
    OnManager([&] {
        struct Gradient {
            double pos[3], dist[3];
        };
        // Besides ordinary stops there are spans without length, a second stop closer to the first
        // than the comparison tolerance, and three stops all at 0. These are the places where a
        // comparison slightly different from the general one would pick another span.
        const Gradient gradients[] = {{{0, 0.33, 0.66}, {0.33, 0.33, 0.34}},
                                      {{0, 1, 1}, {1, 0, 0}},
                                      {{0, 0.5, 1}, {0.5, 0.5, 0}},
                                      {{0, 0.000004, 0.5}, {0.000004, 0.499996, 0.5}},
                                      {{0, 0, 0}, {0, 0, 1}}};
        const double edges[] = {0, 0.000004, 0.33, 0.5, 0.66, 1};
        // The tolerance is 1e-5: 0.000004 lies inside it and 0.000011 just outside. With the edges
        // 0 and 1 the offsets also reach a little outside the gradient on both sides.
        const double offsets[] = {0, 0.000004, -0.000004, 0.000011, -0.000011, 0.01, -0.01};
        for (const Gradient& g : gradients) {
            const Value reals = Array(g.pos[0], g.pos[1], g.pos[2], 1);
            // One integer stop is enough to take the general way. It is still 0, so the two arrays
            // describe the same gradient.
            const Value general = Array(integer(0), g.pos[1], g.pos[2], 1);
            const Value dist = Array(g.dist[0], g.dist[1], g.dist[2]);
            for (const double edge : edges) {
                for (const double offset : offsets) {
                    const Value t(edge + offset);
                    int span_a = -1, span_b = -1;
                    Value amount_a, amount_b;
                    GradientSpan(t, reals, dist, &span_a, &amount_a);
                    GradientSpan(t, general, dist, &span_b, &amount_b);
                    SCOPED_TRACE(std::to_string(g.pos[1]) + " at " + std::to_string(edge + offset));
                    EXPECT_EQ(span_a, span_b);
                    EXPECT_EQ(amount_a.Real(), amount_b.Real());
                }
            }
        }
    });
}

// The force grid's sums taken on reals hold what the general steps give
// (taken when the wind is of an integer kind, which sums as its real): the
// same numbers in every cell after the same steps from the same seed.
TEST_F(WindTest, TheForceGridOfRealsHoldsTheGeneralStepsSums)
{
    OnManager([&] {
        Views(0, 0, 320, 180);
        const auto grid = [&](bool integers) {
            const Value fx = Fresh();
            fx[param_num_blowers] = 5;
            fx[param_blower_size_min] = 0.4;
            fx[param_blower_size_max] = 0.9;
            fx[param_wind_vector_x] = integers ? integer(-4) : Value(-4);
            fx[param_wind_vector_y] = integers ? integer(-1) : Value(-1);
            // Seeded right before the steps, so both runs place and move the same blowers and the
            // grids can be compared without a tolerance.
            random_set_seed_b(1234);
            for (int f = 0; f < 4; ++f) Call(fx, step);
            return Numbers(fx[force_grid]);
        };
        const std::vector<double> reals = grid(false), general = grid(true);
        ASSERT_EQ(reals.size(), 8 * 8 * 2u);
        EXPECT_EQ(reals, general);
        // Some cells feel a blower, others only the wind.
        EXPECT_NE(std::count(reals.begin(), reals.end(), -4.0), 64);
        EXPECT_GT(std::count(reals.begin(), reals.end(), -4.0), 0);
    });
}

// A particle's step on reals moves it as the general steps do (taken for a
// velocity of an integer kind, which sums as its real): the same positions
// and velocities after the same steps from one seed.
TEST_F(WindTest, ParticleStepsOfRealsMoveAsTheGeneralSteps)
{
    OnManager([&] {
        Views(0, 0, 320, 180);
        const auto field = [&](bool integers) {
            const Value fx = Fresh();
            fx[param_particle_spawn_all_at_start] = 1;
            fx[param_num_particles] = 40;
            random_set_seed_b(99);
            // The first step creates the particles, and their velocities are then overwritten. The
            // same seed gives both runs the same starting field, so the kind of the velocities is
            // the one difference.
            Call(fx, step);
            const Value list = fx[particles];
            for (int k = 0; k < 40; ++k) {
                const Value p = list[k];
                // Whole numbers, from -60 to 57 across and from 45 down to -33, so that the
                // integer kind and the real hold exactly the same value.
                const int64_t vx = -60 + 3 * k, vy = 45 - 2 * k;
                p[velx] = integers ? integer(vx) : Value(static_cast<double>(vx));
                p[vely] = integers ? integer(vy) : Value(static_cast<double>(vy));
            }
            std::vector<double> out;
            for (int f = 0; f < 3; ++f) {
                Call(fx, step);
                const Value now = fx[particles];
                for (int k = 0; k < Value(fx[num_particles]).Int(); ++k) {
                    const Value p = now[k];
                    for (const Var* m : {&posx, &posy, &lastposx, &lastposy, &velx, &vely}) {
                        out.push_back(Value(p[*m]).Real());
                    }
                }
            }
            return out;
        };
        const std::vector<double> reals = field(false);
        // Six numbers for each of 40 particles over 3 steps, 720 in all. It guards against two
        // runs that agree because they have lost their particles.
        ASSERT_GE(reals.size(), 3 * 40 * 6u);
        EXPECT_TRUE(reals == field(true));
    });
}

// Kept last: it ends the room, so its game is not kept for another test.
TEST_F(WindTest, TheManagerStepsAVisibleLayersEffectOnceAFrameAndResetsItAtRoomEnd)
{
    Value fx, effect;
    OnManager([&] {
        fx = fx_create_b("_effect_windblown_particles"_s);
        ASSERT_NE(Effect_GetInstance(fx.v), nullptr);
        effect = Value::Copy(Effect_GetInstance(fx.v)->m_Effect);
        ExpectDefaults(effect);
        // Must be set before the first frame runs, since the warm-up happens in the first step.
        effect[param_warmup_frames] = 5;
        const Value a = layer_create_b(-900, "wind_a"_s), b = layer_create_b(-901, "wind_b"_s);
        // Two layers share the one effect.
        layer_set_fx_b(a, fx);
        layer_set_fx_b(b, fx);
    });
    ASSERT_TRUE(RunFrames(3));
    // The warm-up's six passes on the first step, then one a frame.
    OnManager([&] { EXPECT_EQ(ShownNumber(effect[frame]), 6 + 2); });
    OnManager([&] {
        layer_set_visible_b("wind_a"_s, false);
        layer_set_visible_b("wind_b"_s, false);
    });
    ASSERT_TRUE(RunFrames(2));
    // With both layers hidden the effect stands still. One visible layer is enough to start it
    // again, and two frames then bring it to 10.
    OnManager([&] { EXPECT_EQ(ShownNumber(effect[frame]), 8); });
    OnManager([&] { layer_set_visible_b("wind_b"_s, true); });
    ASSERT_TRUE(RunFrames(2));
    OnManager([&] {
        EXPECT_EQ(ShownNumber(effect[frame]), 10);
        EXPECT_GT(ShownNumber(effect[num_particles]), 0);
    });
    // Set before the room is left, so that TearDown does not keep this game even if an assertion
    // below fails.
    left_room_ = true;
    OnManager([&] { room_goto_b(game::rm_title); });
    ASSERT_TRUE(RunFrames(2));
    // The room's end reset the field; the new room holds no such layer.
    OnManager([&] {
        EXPECT_EQ(ShownNumber(effect[frame]), 0);
        EXPECT_EQ(ShownNumber(effect[num_particles]), 0);
        EXPECT_EQ(Value(effect[particles]).ArrayLength(), 0);
        // The same -1 as in a new effect, so the next step would build a grid afresh instead of
        // scrolling the old room's.
        EXPECT_EQ(ShownNumber(effect[force_grid]), -1);
    });
}

} // namespace

} // namespace wind_test
