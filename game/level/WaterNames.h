#pragma once
// The names the water renderer's sources share: the renderer's members and
// statics, the game manager's camera, the liquid objects' own variables and
// the built-ins several of the renderer's methods call. Declared once here,
// each one reference record.

#include <cstdint>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::level {

using namespace kit;

// ---- the renderer's statics and members ------------------------------------------------
inline Var slots{"slots"}, channels{"channels"}, channel_params{"channel_params"},
    bytes_per_param{"bytes_per_param"}, buffer{"buffer"}, vbuff{"vbuff"}, vFormat{"vFormat"},
    default_format{"default_format"};
inline Var surface{"surface"}, pool_surf{"pool_surf"}, geyser_surf{"geyser_surf"}, drops_surf{"drops_surf"},
    drops_ping_pong_surf{"drops_ping_pong_surf"}, timer{"timer"}, pool_type{"pool_type"}, drop_type{"drop_type"},
    use_stencil_test{"use_stencil_test"}, surface_cap_color{"surface_cap_color"},
    surface_cap_alpha{"surface_cap_alpha"}, surface_bottom_color{"surface_bottom_color"},
    surface_bottom_alpha{"surface_bottom_alpha"}, body_color{"body_color"}, body_alpha{"body_alpha"},
    glow_color{"glow_color"}, glow_dist{"glow_dist"}, glow_alpha{"glow_alpha"}, geyser_type{"geyser_type"},
    tilemasks{"tilemasks"}, masks{"masks"}, sdf_mode{"sdf_mode"}, pools_vbuff{"pools_vbuff"},
    geysers_vbuff{"geysers_vbuff"}, drops_vbuff{"drops_vbuff"};
// The methods, by the names the struct holds them under.
inline Var Reload{"Reload"}, ClearMasks{"ClearMasks"}, AddMask{"AddMask"}, SetStencilTesting{"SetStencilTesting"},
    GetSurface{"GetSurface"}, BuildPoolsBuffer{"BuildPoolsBuffer"}, BuildGeysersBuffer{"BuildGeysersBuffer"},
    BuildDropsBuffer{"BuildDropsBuffer"}, WriteWaterPools{"WriteWaterPools"}, WriteWaterDrops{"WriteWaterDrops"},
    WriteWaterGeysers{"WriteWaterGeysers"}, WriteToSurface{"WriteToSurface"}, RenderSDF{"RenderSDF"},
    MakeFormat{"MakeFormat"}, defFormat{"defFormat"}, get_s_cap_col{"get_s_cap_col"},
    get_s_bot_col{"get_s_bot_col"}, get_body_col{"get_body_col"}, get_glow_col{"get_glow_col"};
// A tile mask entry (the game manager's working_tiles entries).
inline Var tilemap{"tilemap"}, layer_id{"layer_id"};

// ---- what the renderer reads elsewhere -------------------------------------------------
inline Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, working_tiles{"working_tiles"};
// The liquid objects' own variables (geysers and drops); member_x and
// member_y are the members of a geyser's corner and origin structs.
inline Var member_x{"x"}, member_y{"y"};
inline Var tl{"tl"}, tr{"tr"}, br{"br"}, bl{"bl"}, bottom{"bottom"}, cap_top{"cap_top"}, scaling_f{"scaling_f"},
    origin{"origin"};
// Built-in instance variables.
inline Var x{"x"}, y{"y"}, depth{"depth"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"},
    bbox_bottom{"bbox_bottom"}, image_angle{"image_angle"}, image_xscale{"image_xscale"},
    image_yscale{"image_yscale"}, image_index{"image_index"}, sprite_index{"sprite_index"},
    sprite_width{"sprite_width"}, visible{"visible"}, object_index{"object_index"};
inline GlobalVar debug_water_surface_texture{"debug_water_surface_texture"};

// ---- built-ins ---------------------------------------------------------------------------
inline Builtin surface_exists{"surface_exists"}, surface_create{"surface_create"},
    surface_get_width{"surface_get_width"}, surface_get_height{"surface_get_height"},
    surface_free{"surface_free"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, surface_get_texture{"surface_get_texture"},
    draw_clear_alpha{"draw_clear_alpha"}, vertex_begin{"vertex_begin"}, vertex_end{"vertex_end"},
    vertex_submit{"vertex_submit"}, vertex_position{"vertex_position"}, vertex_position_3d{"vertex_position_3d"},
    vertex_float4{"vertex_float4"}, vertex_texcoord{"vertex_texcoord"}, shader_set{"shader_set"},
    shader_reset{"shader_reset"}, shader_get_uniform{"shader_get_uniform"},
    shader_get_sampler_index{"shader_get_sampler_index"}, shader_set_uniform_f{"shader_set_uniform_f"},
    shader_set_uniform_i{"shader_set_uniform_i"}, shader_set_uniform_f_array{"shader_set_uniform_f_array"},
    texture_set_stage{"texture_set_stage"}, gpu_set_blendenable{"gpu_set_blendenable"},
    gpu_set_alphatestenable{"gpu_set_alphatestenable"}, gpu_set_stencil_enable{"gpu_set_stencil_enable"},
    gpu_set_stencil_ref{"gpu_set_stencil_ref"}, gpu_set_stencil_func{"gpu_set_stencil_func"},
    gpu_set_stencil_pass{"gpu_set_stencil_pass"}, gpu_set_stencil_fail{"gpu_set_stencil_fail"},
    gpu_set_colourwriteenable{"gpu_set_colourwriteenable"}, draw_clear_stencil{"draw_clear_stencil"},
    draw_sprite_ext{"draw_sprite_ext"}, draw_circle{"draw_circle"}, draw_self{"draw_self"},
    draw_rectangle{"draw_rectangle"}, rectangle_in_rectangle{"rectangle_in_rectangle"},
    buffer_seek{"buffer_seek"}, buffer_write{"buffer_write"}, buffer_set_surface{"buffer_set_surface"},
    array_push{"array_push"}, array_foreach{"array_foreach"}, instance_exists{"instance_exists"},
    view_get_wport{"view_get_wport"}, view_get_hport{"view_get_hport"}, layer_get_visible{"layer_get_visible"};
inline Builtin floor_of{"floor"}, abs_of{"abs"}, max_of{"max"};

// Format, type and operation codes of the engine's built-ins.
inline constexpr int kSurfaceR32Float = 10, kSurfaceRgba16Float = 14, kSurfaceRgba32Float = 15;
inline constexpr int kTriangleList = 4, kTriangleStrip = 5;
inline constexpr int kBufferF32 = 8, kSeekStart = 0;

// Whether a value names an instance that has been destroyed: such an entry
// of a mask list designates nothing, so that a freed instance is never
// visited.
inline bool IsDestroyedInstance(const Value& entry)
{
    return entry.IsStruct() && !entry.IsStructNotInstance() && !instance_exists(entry).Truth();
}

// What a renderer's surface is known to hold: every texel zero, the colour
// that carries no drop record (NoRecord); what draw_clear_alpha(0, 0) or
// draw_clear_alpha(0, 1) leaves, its depth and stencil included.
enum class Held : uint8_t { NoRecord, ClearedTransparent, ClearedOpaque };
// Notes what the surface holds at its present write stamp (nothing for a
// surface that has none: missing, or a draw target now).
void NoteHeld(const Value& surface, Held held);
// Whether the surface is known to hold that (a transparent clear holds no
// record too) at its present write stamp.
bool Holds(const Value& surface, Held held);

// The drop propagation passes that end BuildDropsBuffer: the drop records
// spread over drops_surf, which then names the surface written last.
// dropsDrawn: whether a drop record was drawn into drops_surf after its
// clear. Runs with the renderer as self.
void PropagateDrops(bool dropsDrawn);

} // namespace game::level
