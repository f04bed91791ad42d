/*
 * Pairs C++ identifiers with the string names of members and engine functions, so that a name is
 * spelled in one place and code elsewhere uses the identifier. Var objects carry member, method
 * and static names, while Builtin objects carry function names; both types come in through
 * Dozadovi.h. No state of a model or page is held here. Being inline const, each object is one
 * shared instance across the program, and a source that includes this header above its own
 * namespace-scope objects can use the names while initialising them.
 */
#pragma once
// The members of the text model and its pages, which the generator fills and
// the model's queries read, and the built-ins the two classes call beyond
// the library's own.

#include "game/dozadovi/Dozadovi.h"

namespace game::dz {

// ---- model members ------------------------------------------------------------------------

inline const Var __pages{"__pages"};
// The compiler checks the identifier but not the string, so a misspelling inside the quotes still
// builds. Keep both spellings equal when adding or renaming an entry.
inline const Var __pages_array{"__pages_array"};
inline const Var __width{"__width"};
inline const Var __min_x{"__min_x"};
inline const Var __min_y{"__min_y"};
inline const Var __max_x{"__max_x"};
inline const Var __max_y{"__max_y"};
inline const Var __valign{"__valign"};
inline const Var __fit_scale{"__fit_scale"};
inline const Var __wrapped{"__wrapped"};
inline const Var __pad_bbox_l{"__pad_bbox_l"};
inline const Var __pad_bbox_t{"__pad_bbox_t"};
inline const Var __pad_bbox_r{"__pad_bbox_r"};
inline const Var __pad_bbox_b{"__pad_bbox_b"};
inline const Var __has_r2l{"__has_r2l"};
inline const Var __has_arabic{"__has_arabic"};
inline const Var __has_thai{"__has_thai"};
inline const Var __has_hebrew{"__has_hebrew"};
inline const Var __has_devanagari{"__has_devanagari"};
inline const Var __has_animation{"__has_animation"};
inline const Var __frozen{"__frozen"};

// model methods
inline const Var __submit{"__submit"};
// Methods have the same C++ type as data members, so using one where the other is meant is not a
// type error.
inline const Var __flush{"__flush"};
inline const Var __reset{"__reset"};
inline const Var __get_bbox{"__get_bbox"};
inline const Var __get_bbox_revealed{"__get_bbox_revealed"};
inline const Var __get_width{"__get_width"};
inline const Var __get_height{"__get_height"};
inline const Var __get_page_array{"__get_page_array"};
inline const Var __get_page_count{"__get_page_count"};
inline const Var __get_text{"__get_text"};
inline const Var __get_line_data{"__get_line_data"};
inline const Var __get_glyph_data{"__get_glyph_data"};
inline const Var __get_wrapped{"__get_wrapped"};
inline const Var __get_line_count{"__get_line_count"};
inline const Var __get_glyph_count{"__get_glyph_count"};
inline const Var __get_glyph_data_grid{"__get_glyph_data_grid"};
inline const Var __new_page{"__new_page"};
inline const Var __finalize_vertex_buffers{"__finalize_vertex_buffers"};

// ---- page members -------------------------------------------------------------------------

inline const Var __created_frame{"__created_frame"};
inline const Var __character_count{"__character_count"};
// Distinct from start_glyph further down: the strings differ, so the two names are not
// interchangeable although both compile.
inline const Var __glyph_start{"__glyph_start"};
inline const Var __glyph_end{"__glyph_end"};
inline const Var __line_start{"__line_start"};
inline const Var __line_end{"__line_end"};
inline const Var __line_data_array{"__line_data_array"};
inline const Var __vertex_buffer_array{"__vertex_buffer_array"};
inline const Var __texture_to_vertex_buffer_dict{"__texture_to_vertex_buffer_dict"};
inline const Var __char_events{"__char_events"};
inline const Var __line_events{"__line_events"};
inline const Var __region_array{"__region_array"};
inline const Var __material{"__material"};

// page methods
inline const Var __get_vertex_buffer{"__get_vertex_buffer"};
inline const Var __ensure_glyph_grid{"__ensure_glyph_grid"};

// records the queries and the generator hand out
inline const Var left{"left"};
inline const Var top{"top"};
inline const Var right{"right"};
inline const Var bottom{"bottom"};
inline const Var unicode{"unicode"};
// Its partner x_offset is declared in DozadoviAssetNames.h, which includes this header and reopens
// the same namespace. Declaring x_offset here as well would be a redefinition there.
inline const Var y_offset{"y_offset"};
inline const Var bbox_array{"bbox_array"};
inline const Var start_glyph{"start_glyph"};
inline const Var end_glyph{"end_glyph"};
inline const Var x1{"x1"};
// The C maths library on many platforms declares a global function y1. Inside game::dz this object
// hides it, but a using-directive at global scope can make plain y1 ambiguous.
inline const Var y1{"y1"};
inline const Var x2{"x2"};
inline const Var y2{"y2"};

// statics of the two classes
inline const Var _generator_state{"_generator_state"};
inline const Var _u_fRenderType{"_u_fRenderType"};
inline const Var _u_vTexel{"_u_vTexel"};
inline const Var _u_fSDFRange{"_u_fSDFRange"};
inline const Var _u_fSDFThicknessOffset{"_u_fSDFThicknessOffset"};
inline const Var _u_fSecondDraw{"_u_fSecondDraw"};

// ---- built-ins ----------------------------------------------------------------------------

inline const Builtin ds_grid_get_max{"ds_grid_get_max"};
// The region corners are inclusive cell indices: for a grid 10 cells high, the last row to pass is
// 9.
inline const Builtin ds_grid_get_min{"ds_grid_get_min"};
// The order of the vertex_format_add calls fixes the vertex layout, and the writes for each vertex
// must follow that same order.
inline const Builtin vertex_format_add_position_3d{"vertex_format_add_position_3d"};
inline const Builtin vertex_format_add_normal{"vertex_format_add_normal"};
inline const Builtin vertex_format_add_colour{"vertex_format_add_colour"};
inline const Builtin vertex_format_add_custom{"vertex_format_add_custom"};
// Freezing makes a vertex buffer read-only, so it has to come after vertex_end and after the last
// change to its contents.
inline const Builtin vertex_freeze{"vertex_freeze"};

} // namespace game::dz
