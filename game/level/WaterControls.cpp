// The water renderer: the WaterControls struct that the script asset
// get_water_surface declares. One renderer draws one liquid (its pool, drop
// and geyser objects) as one distance-field picture; the game manager holds
// one for water and one for slime. Here: the statics every renderer shares,
// the per-renderer members and palettes, the two vertex formats, the render
// surfaces kept alive and sized, and the colour getters.

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_controls {

using namespace level;

Builtin display_set_sleep_margin{"display_set_sleep_margin"}, buffer_create{"buffer_create"},
    vertex_create_buffer{"vertex_create_buffer"}, vertex_format_begin{"vertex_format_begin"},
    vertex_format_add_position{"vertex_format_add_position"},
    vertex_format_add_position_3d{"vertex_format_add_position_3d"},
    vertex_format_add_custom{"vertex_format_add_custom"}, vertex_format_add_texcoord{"vertex_format_add_texcoord"},
    vertex_format_end{"vertex_format_end"}, colour_get_red{"colour_get_red"},
    colour_get_green{"colour_get_green"}, colour_get_blue{"colour_get_blue"};

constexpr int kBufferFixed = 0;
constexpr int kVertexTypeFloat4 = 4, kVertexUsageColour = 2;

// [red, green, blue] of a BGR colour in 0..1, then the alpha as stored.
Value Rgba(const Value& colour, const Value& alpha)
{
    const Value scale = 1.0 / 255.0;
    return Array(colour_get_red(colour) * scale, colour_get_green(colour) * scale,
                 colour_get_blue(colour) * scale, alpha);
}

// A camera-sized float surface member: freed when its width is no longer the
// camera's, then made when missing. Whether it was made anew.
bool KeepCameraSized(const Var& member)
{
    const Value qv = QV;
    if (surface_exists(member).Truth() && surface_get_width(member) != qv[cam_w]) surface_free(member);
    if (surface_exists(member).Truth()) return false;
    member = surface_create(qv[cam_w], qv[cam_h], kSurfaceRgba32Float);
    return true;
}

} // namespace level::water_controls

// qvl_GlobalScript_get_water_surface: the debug switch of the full-view pass;
// the constructor is bound before the body runs.
kit::Value GlobalScript_get_water_surface(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    debug_water_surface_texture = false;
    return Value();
}

// WaterControls(pool type = obj_water, drop type = obj_water_node)
kit::Value Script_WaterControls(kit::Args args)
{
    using namespace level::water_controls;
    line(1);
    const Value pool = args.opt(0, obj_water), drop = args.opt(1, obj_water_node);
    line(2);
    // The statics are made by the first construction only: every renderer
    // shares the one parameter buffer, the full-view buffer and the formats.
    statics([](const Value& s) {
        s[slots] = 256;
        s[channels] = 3;
        s[channel_params] = 4;
        s[bytes_per_param] = 4;
        display_set_sleep_margin(2);
        s[buffer] = buffer_create(Value(s[slots]) * s[channels] * s[channel_params] * s[bytes_per_param],
                                  kBufferFixed, 4);
        s[vbuff] = vertex_create_buffer();
        s[Reload] = method(undefined, anon_40_1_40_qvl_Script_WaterControls);
        s[ClearMasks] = method(undefined, anon_40_2_40_qvl_Script_WaterControls);
        s[AddMask] = method(undefined, anon_40_3_40_qvl_Script_WaterControls);
        s[SetStencilTesting] = method(undefined, anon_40_4_40_qvl_Script_WaterControls);
        s[GetSurface] = method(undefined, anon_40_5_40_qvl_Script_WaterControls);
        s[BuildPoolsBuffer] = method(undefined, anon_40_6_40_qvl_Script_WaterControls);
        s[BuildGeysersBuffer] = method(undefined, anon_40_7_40_qvl_Script_WaterControls);
        s[BuildDropsBuffer] = method(undefined, anon_40_8_40_qvl_Script_WaterControls);
        s[WriteWaterPools] = method(undefined, anon_40_9_40_qvl_Script_WaterControls);
        s[WriteWaterDrops] = method(undefined, anon_40_10_40_qvl_Script_WaterControls);
        s[WriteWaterGeysers] = method(undefined, anon_40_11_40_qvl_Script_WaterControls);
        s[WriteToSurface] = method(undefined, anon_40_12_40_qvl_Script_WaterControls);
        s[RenderSDF] = method(undefined, anon_40_13_40_qvl_Script_WaterControls);
        s[MakeFormat] = method(undefined, anon_40_14_40_qvl_Script_WaterControls);
        s[defFormat] = method(undefined, anon_40_15_40_qvl_Script_WaterControls);
        s[vFormat] = s[MakeFormat]();
        s[default_format] = s[defFormat]();
    });
    line(3);
    surface = -1;
    pool_surf = -1;
    geyser_surf = -1;
    drops_surf = -1;
    drops_ping_pong_surf = -1;
    timer = 0;
    pool_type = pool;
    drop_type = drop;
    use_stencil_test = true;
    surface_cap_color = 16777215;
    surface_cap_alpha = 1;
    surface_bottom_color = 16768152;
    surface_bottom_alpha = 0.8;
    body_color = 13492773;
    body_alpha = 0.5;
    glow_color = 16777215;
    glow_dist = 0;
    glow_alpha = 0;
    // The geyser kind follows the pool kind; the palette below follows the
    // argument, so a third pool kind gets the water palette with the slime geysers.
    geyser_type = Value(pool_type) == Value(obj_water) ? Value(obj_geyser) : Value(obj_geyser_slime);
    tilemasks = Array();
    masks = Array();
    sdf_mode = 6;
    pools_vbuff = vertex_create_buffer();
    geysers_vbuff = vertex_create_buffer();
    drops_vbuff = vertex_create_buffer();
    line(4);
    if (pool == Value(obj_slime_pool)) {
        surface_cap_color = 6468896;
        surface_cap_alpha = 1;
        surface_bottom_color = 3663871;
        surface_bottom_alpha = 0.9;
        body_color = 1234572;
        body_alpha = 0.8;
        glow_color = 3259391;
        glow_dist = 8;
        glow_alpha = 0.8;
    }
    line(5);
    get_s_cap_col = method(self, anon_40_16_40_qvl_Script_WaterControls);
    get_s_bot_col = method(self, anon_40_17_40_qvl_Script_WaterControls);
    get_body_col = method(self, anon_40_18_40_qvl_Script_WaterControls);
    get_glow_col = method(self, anon_40_19_40_qvl_Script_WaterControls);
    return Value();
}

// GetSurface(): the five surfaces made or re-made at their sizes; the
// parameter surface.
kit::Value Script_anon_40_5_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    // The parameter surface keeps its size whatever the camera does.
    if (!surface_exists(surface).Truth()) surface = surface_create(Value(slots) * channel_params, channels, kSurfaceR32Float);
    line(2);
    KeepCameraSized(pool_surf);
    line(3);
    KeepCameraSized(geyser_surf);
    line(4);
    // The two drops surfaces are made as a pair, keyed on drops_surf; the
    // ping-pong one is re-made too when it alone was lost, so that the
    // spreading passes never draw into a missing target.
    if (KeepCameraSized(drops_surf) || !surface_exists(drops_ping_pong_surf).Truth()) {
        if (surface_exists(drops_ping_pong_surf).Truth()) surface_free(drops_ping_pong_surf);
        const Value qv = QV;
        drops_ping_pong_surf = surface_create(qv[cam_w], qv[cam_h], kSurfaceRgba32Float);
    }
    line(5);
    return surface;
}

// MakeFormat(): a 2-D position only.
kit::Value Script_anon_40_14_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    vertex_format_begin();
    vertex_format_add_position();
    return vertex_format_end();
}

// defFormat(): a 3-D position, the instance record as the vertex colour
// (four floats), a texture coordinate.
kit::Value Script_anon_40_15_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    vertex_format_begin();
    vertex_format_add_position_3d();
    vertex_format_add_custom(kVertexTypeFloat4, kVertexUsageColour);
    vertex_format_add_texcoord();
    return vertex_format_end();
}

// get_s_cap_col(), get_s_bot_col(), get_body_col(), get_glow_col(): a colour
// member and its alpha as [r, g, b, a], read at the call.
kit::Value Script_anon_40_16_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    return Rgba(surface_cap_color, surface_cap_alpha);
}

kit::Value Script_anon_40_17_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    return Rgba(surface_bottom_color, surface_bottom_alpha);
}

kit::Value Script_anon_40_18_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    return Rgba(body_color, body_alpha);
}

kit::Value Script_anon_40_19_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_controls;
    line(1);
    return Rgba(glow_color, glow_alpha);
}

} // namespace game
