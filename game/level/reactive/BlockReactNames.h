#pragma once
// The names the reactive tile layer's sources share (obj_block_react's
// events, its catalogue and colour methods, its hit methods): the object's
// fields, the records' members, the variables it reads of other objects and
// the built-ins it calls, declared once here.

#include <cstdint>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::level::reactive {

using namespace kit;

// ---- the room-editor variables -------------------------------------------------------------
// `asm` is a C++ keyword: the variable of that name is asm_mode here.
inline const Var punch{"punch"}, cap{"cap"}, bump_px{"bump_px"}, bump_len{"bump_len"}, lyr{"lyr"},
    aura_rad{"aura_rad"}, aura_steps{"aura_steps"}, aura_amt{"aura_amt"}, aura_tint{"aura_tint"},
    aura_col{"aura_col"}, tint_mode{"tint_mode"}, cycle_spd{"cycle_spd"}, asm_mode{"asm"}, asm_unit{"asm_unit"},
    asm_max{"asm_max"}, asm_far{"asm_far"}, asm_near{"asm_near"};

// ---- what Create sets ---------------------------------------------------------------------------
inline const Var tm{"tm"}, bumps{"bumps"}, pbs{"pbs"}, hb_st{"hb_st"}, hb_done{"hb_done"}, n{"n"}, tcol{"tcol"},
    tgrp{"tgrp"}, topen{"topen"}, grp{"grp"}, pb_hit{"pb_hit"}, isl{"isl"}, isl_cells{"isl_cells"},
    isl_col{"isl_col"}, isl_hit{"isl_hit"}, isl_box{"isl_box"}, bk_o{"bk_o"}, cyc{"cyc"}, asm_vx{"asm_vx"},
    asm_vy{"asm_vy"}, vb{"vb"}, vbuf{"vbuf"}, vat{"vat"}, vfmt{"vfmt"}, qx{"qx"}, qy{"qy"}, cu{"cu"}, cv{"cv"};

// ---- the methods Create binds ----------------------------------------------------------------
inline const Var add_grp{"add_grp"}, opn{"opn"}, new_col{"new_col"}, bump_off{"bump_off"}, hit_tiles{"hit_tiles"},
    hit_blocks{"hit_blocks"}, nxt_of{"nxt_of"}, bake{"bake"}, lut_put{"lut_put"}, lut_up{"lut_up"},
    asm_uv{"asm_uv"}, asm_mk{"asm_mk"}, asm_q{"asm_q"}, asm_up{"asm_up"};

// ---- members of the bump records -------------------------------------------------------------
inline const Var t{"t"}, dx{"dx"}, dy{"dy"}, cells{"cells"}, p{"p"}, to{"to"};
inline const Var _lst{"_lst"};

// ---- variables of other objects ---------------------------------------------------------------
inline const Var is_system_paused{"is_system_paused"}, pause_frames{"pause_frames"}, flags{"flags"},
    owner{"owner"}, hit_dir{"hit_dir"}, state{"state"}, nxt_col{"nxt_col"}, bump_ox{"bump_ox"}, bump_oy{"bump_oy"},
    QV_exists{"QV_exists"};

// ---- built-in variables --------------------------------------------------------------------------
inline const Var x{"x"}, y{"y"}, id{"id"}, depth{"depth"}, object_index{"object_index"}, image_index{"image_index"},
    sprite_index{"sprite_index"}, xstart{"xstart"}, ystart{"ystart"}, bbox_left{"bbox_left"},
    bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"}, current_time{"current_time"};

// ---- globals --------------------------------------------------------------------------------------
inline const GlobalVar g_aura_rad{"aura_rad"}, g_aura_x{"aura_x"}, g_aura_y{"aura_y"}, g_aura_steps{"aura_steps"},
    g_aura_amt{"aura_amt"}, g_aura_tint{"aura_tint"}, g_aura_col{"aura_col"}, g_aura_mode{"aura_mode"},
    g_aura_cyc{"aura_cyc"}, glint_buf{"glint_buf"};

// ---- built-ins ---------------------------------------------------------------------------------
inline const Builtin event_inherited{"event_inherited"}, layer_exists{"layer_exists"},
    layer_tilemap_get_id{"layer_tilemap_get_id"}, tilemap_get_tileset{"tilemap_get_tileset"},
    layer_get_depth{"layer_get_depth"}, layer_get_visible{"layer_get_visible"},
    layer_get_script_begin{"layer_get_script_begin"}, layer_script_begin{"layer_script_begin"},
    layer_script_end{"layer_script_end"}, tilemap_get_width{"tilemap_get_width"},
    tilemap_get_height{"tilemap_get_height"}, tilemap_get_x{"tilemap_get_x"}, tilemap_get_y{"tilemap_get_y"},
    tilemap_get{"tilemap_get"}, tilemap_set{"tilemap_set"}, tile_get_index{"tile_get_index"},
    tile_set_index{"tile_set_index"}, tile_get_mirror{"tile_get_mirror"}, tile_get_flip{"tile_get_flip"};
inline const Builtin array_create{"array_create"}, array_push{"array_push"}, array_delete{"array_delete"},
    variable_struct_exists{"variable_struct_exists"}, variable_struct_get{"variable_struct_get"},
    variable_struct_set{"variable_struct_set"}, string_of{"string"}, instance_exists{"instance_exists"},
    point_distance{"point_distance"}, round_of{"round"}, sign_of{"sign"}, floor_of{"floor"}, frac_of{"frac"}, sin_of{"sin"}, merge_colour{"merge_colour"},
    buffer_peek{"buffer_peek"}, buffer_delete{"buffer_delete"}, ds_list_create{"ds_list_create"},
    ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"},
    collision_rectangle_list{"collision_rectangle_list"}, is_numeric{"is_numeric"};
inline const Builtin vertex_format_begin{"vertex_format_begin"},
    vertex_format_add_position{"vertex_format_add_position"},
    vertex_format_add_colour{"vertex_format_add_colour"}, vertex_format_add_texcoord{"vertex_format_add_texcoord"},
    vertex_format_add_custom{"vertex_format_add_custom"}, vertex_format_end{"vertex_format_end"},
    vertex_format_delete{"vertex_format_delete"}, vertex_delete_buffer{"vertex_delete_buffer"};

// The catalogue's tile set is 24 tiles wide; its tables hold 576 entries.
inline constexpr int32_t kTileCount = 576;
// A cell of the layer is 16 x 16 room pixels, whatever the tile set says.
inline constexpr double kCell = 16;
// The largest island that still bumps, unless the room sets its own `cap`.
inline constexpr int64_t kDefaultCap = 64;

// hash(x) of the colour choice: x times the golden-ratio multiplier as a
// double, made a 64-bit signed integer (truncated; out of range and NaN
// saturate, NaN to 0), shifted right by 7 keeping the sign, low 8 bits.
int64_t colour_hash(double x);

// Create's three passes of add_grp over the catalogue (TileCatalogue.cpp).
void build_catalogue();

} // namespace game::level::reactive
