#pragma once
// The names the reactive tile layer's island tables, colour look-up table,
// assembled mesh and Draw event share: the instance's variables they read
// and write, the records' fields, the built-ins they call and the engine
// constants they pass. Declared once here, each one reference record.

#include <cstdint>

#include "game/fx/TwinkleNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::level::reactive_mesh {

using namespace kit;
using twinkle::glint_buf;
using twinkle::glint_h;
using twinkle::glint_surf;
using twinkle::glint_w;

// ---- the instance's variables ----------------------------------------------------------
inline const Var tm{"tm"}, lyr{"lyr"}, tcol{"tcol"}, opn{"opn"}, nxt_of{"nxt_of"}, cap{"cap"};
inline const Var isl{"isl"}, isl_cells{"isl_cells"}, isl_col{"isl_col"}, isl_hit{"isl_hit"}, isl_box{"isl_box"},
    bk_o{"bk_o"};
// `asm` is a C++ keyword: the variable keeps its script name.
inline const Var asm_on{"asm"}, asm_vx{"asm_vx"}, asm_vy{"asm_vy"}, asm_near{"asm_near"}, asm_far{"asm_far"},
    asm_max{"asm_max"}, asm_unit{"asm_unit"};
inline const Var vfmt{"vfmt"}, vb{"vb"}, vbuf{"vbuf"}, vat{"vat"}, qx{"qx"}, qy{"qy"}, cu{"cu"}, cv{"cv"};
inline const Var ts_uv{"ts_uv"}, ts_c{"ts_c"}, ts_tw{"ts_tw"}, ts_th{"ts_th"}, ts_bx{"ts_bx"}, ts_by{"ts_by"},
    ts_w{"ts_w"}, ts_h{"ts_h"}, ts_px{"ts_px"}, ts_py{"ts_py"};
inline const Var bumps{"bumps"}, bump_off{"bump_off"}, bump_len{"bump_len"}, asm_uv{"asm_uv"};
// The tile bump record's fields.
inline const Var t{"t"}, dx{"dx"}, dy{"dy"}, cells{"cells"};
// Members of the tile set's information struct.
inline const Var tile_columns{"tile_columns"}, tile_width{"tile_width"}, tile_height{"tile_height"},
    tile_border_x{"tile_border_x"}, tile_border_y{"tile_border_y"}, width{"width"}, height{"height"};

// ---- built-ins ----------------------------------------------------------------------------
inline const Builtin tilemap_get_width{"tilemap_get_width"}, tilemap_get_height{"tilemap_get_height"},
    tilemap_get_x{"tilemap_get_x"}, tilemap_get_y{"tilemap_get_y"}, tilemap_get{"tilemap_get"},
    tile_get_index{"tile_get_index"}, tile_get_rotate{"tile_get_rotate"}, tile_get_mirror{"tile_get_mirror"},
    tile_get_flip{"tile_get_flip"}, tileset_get_info{"tileset_get_info"}, tileset_get_uvs{"tileset_get_uvs"},
    tileset_get_texture{"tileset_get_texture"}, draw_tile{"draw_tile"};
inline const Builtin array_create{"array_create"}, array_push{"array_push"}, array_pop{"array_pop"};
inline const Builtin buffer_poke{"buffer_poke"}, buffer_set_surface{"buffer_set_surface"},
    buffer_create_from_vertex_buffer{"buffer_create_from_vertex_buffer"}, surface_exists{"surface_exists"};
inline const Builtin vertex_create_buffer{"vertex_create_buffer"}, vertex_begin{"vertex_begin"},
    vertex_end{"vertex_end"}, vertex_freeze{"vertex_freeze"}, vertex_delete_buffer{"vertex_delete_buffer"},
    vertex_create_buffer_from_buffer{"vertex_create_buffer_from_buffer"}, vertex_submit{"vertex_submit"};
inline const Builtin layer_get_visible{"layer_get_visible"}, layer_get_depth{"layer_get_depth"},
    matrix_build{"matrix_build"}, matrix_build_identity{"matrix_build_identity"}, matrix_set{"matrix_set"},
    show_debug_message{"show_debug_message"};

// ---- engine constants ----------------------------------------------------------------------
inline constexpr int buffer_fixed = 0;
inline constexpr int buffer_u8 = 1;
inline constexpr int buffer_u32 = 5;
inline constexpr int buffer_f32 = 8;
inline constexpr int pr_trianglelist = 4;
inline constexpr int matrix_world = 2;

// A cell of the layer is 16 pixels square whatever the tile set says.
inline constexpr int64_t kCell = 16;
// The mesh's vertex: 44 bytes, six to a cell's quad.
inline constexpr int64_t kVertexBytes = 44;
inline constexpr int64_t kQuadVertices = 6;
// Tables by tile index cover a tile set 24 tiles wide and high.
inline constexpr int64_t kTileIndices = 576;

} // namespace game::level::reactive_mesh
