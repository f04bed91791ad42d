/*
 * Gives the text library's sources one shared vocabulary: Var objects for struct members and
 * function statics, Builtin objects for engine functions, and plain integers for grid rows and
 * engine constants. A source uses a Var as a subscript into a struct, as element[__cache_name]
 * does below, and calls a Builtin like a function. The text in the braces is what selects the
 * member or function, while the C++ identifier is only how the sources spell it. The helpers at
 * the end build on these names: one classifies a glyph's code point for the font loaders, another
 * drops an element's entry from the name cache and moves the change counter that kept lookups
 * depend on.
 */
#pragma once
// What the text library's sources share: the members and statics they name
// (each resolved once, when the game data loads), the built-ins they call,
// and the library's compile-time constants. Each source says
// `using namespace game::dz;` inside namespace game.

#include "game/dozadovi/CacheChanges.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::dz {

using kit::Builtin;
using kit::Var;

// ---- the glyph grid's properties (one row each, a column per glyph) ------------------------

inline constexpr int GLYPH_CHAR = 0;
// The rows are numbered by hand without gaps, so a property put in the middle shifts each later
// number. Code that writes a literal row instead of these names would then read the wrong property
// without any error.
inline constexpr int GLYPH_CODEPOINT = 1;
// The font loaders fill this row with the result of GlyphBidiClass, so its values are that
// function's class numbers and not code points or flags.
inline constexpr int GLYPH_BIDI_CLASS = 2;
inline constexpr int GLYPH_OFFSET_X = 3;
inline constexpr int GLYPH_OFFSET_Y = 4;
// The engine's grid calls take the column before the row, so the width of the glyph in column 12
// is ds_grid_get(grid, 12, GLYPH_WIDTH), cell (12, 5). With the two swapped the call reads cell
// (5, 12), which is GLYPH_U_LEFT of glyph 5: both indices can be in range, so the mistake gives a
// wrong number and no error.
inline constexpr int GLYPH_WIDTH = 5;
inline constexpr int GLYPH_HEIGHT = 6;
inline constexpr int GLYPH_LINE_HEIGHT = 7;
inline constexpr int GLYPH_ADVANCE = 8;
inline constexpr int GLYPH_NEG_BEARING = 9;
inline constexpr int GLYPH_SCALE = 10;
inline constexpr int GLYPH_MATERIAL = 11;
// These four rows run left, right, top, bottom. The arrays returned by sprite_get_uvs and
// font_get_uvs begin left, top, right, bottom, so a loop copying elements 0 to 3 into rows 12 to
// 15 would exchange the right and top edges. Each edge has to be assigned by name.
inline constexpr int GLYPH_U_LEFT = 12;
inline constexpr int GLYPH_U_RIGHT = 13;
inline constexpr int GLYPH_V_TOP = 14;
inline constexpr int GLYPH_V_BOTTOM = 15;
inline constexpr int GLYPH_TEXELS_VALID = 16;
// One more than the last row, 16, which makes it the height to give a grid that holds every
// property. A property added at the end takes the number 17 and this count becomes 18; if the
// count stayed behind, the new row would fall outside a grid created with it.
inline constexpr int GLYPH_PROPERTY_COUNT = 17;

// Glyphs of a font in the Krutidev encoding stand at their code plus this.
inline constexpr int DOZADOVI_KRUTIDEV_OFFSET = 0xFFFF;

// Engine constants the library names.
inline constexpr int buffer_fixed = 0;
// buffer_grow, buffer_u8 and asset_sprite share the value 1 but belong to three separate engine
// enumerations: the buffer's kind, the data type of a read or write, and the asset type. They are
// plain ints, so the compiler accepts one in place of another, and each must be kept to its own
// argument.
inline constexpr int buffer_grow = 1;
inline constexpr int buffer_u8 = 1;
inline constexpr int asset_font = 6;
inline constexpr int asset_sprite = 1;
// A triangle list shares no vertices between triangles, so a rectangle takes two triangles and six
// vertices, and ten rectangles take 60. Vertices written in strip order would be grouped in threes
// and drawn as the wrong shapes.
inline constexpr int pr_trianglelist = 4;

// ---- the system struct and its sub-structs ------------------------------------------------

inline const Var __protection_buffer{"__protection_buffer"};
// Inline const gives the whole program one object per name, however many sources include this
// header. A plain const at namespace scope would have internal linkage, and each source would
// construct its own copy.
inline const Var __protection_map{"__protection_map"};
inline const Var __protection_grid{"__protection_grid"};
inline const Var __useHandleParse{"__useHandleParse"};
inline const Var __qvMightRemoveUnusedAssets{"__qvMightRemoveUnusedAssets"};
// This and the next three are the members ParseRuntimeVersion fills from a text of four numbers
// and MightRemoveUnusedAssets judges by. Both work on self, so the parse has to run first and on
// the same struct.
inline const Var __qvVersionMajor{"__qvVersionMajor"};
inline const Var __qvVersionMinor{"__qvVersionMinor"};
inline const Var __qvVersionPatch{"__qvVersionPatch"};
inline const Var __qvVersionBuild{"__qvVersionBuild"};
inline const Var __defaultPreprocessorFunc{"__defaultPreprocessorFunc"};
inline const Var __font_data_map{"__font_data_map"};
inline const Var __sprite_texture_index_map{"__sprite_texture_index_map"};
inline const Var __sprite_texture_material_map{"__sprite_texture_material_map"};
inline const Var __material_map{"__material_map"};
inline const Var __buffer_a{"__buffer_a"};
inline const Var __buffer_b{"__buffer_b"};
inline const Var __anim_properties{"__anim_properties"};
inline const Var __state{"__state"};
inline const Var __cache_state{"__cache_state"};
inline const Var __generator_state{"__generator_state"};
inline const Var __glyph_data{"__glyph_data"};
inline const Var __krutidev_lookup_map{"__krutidev_lookup_map"};
inline const Var __krutidev_matra_lookup_map{"__krutidev_matra_lookup_map"};
inline const Var __external_sprite_map{"__external_sprite_map"};
inline const Var __external_sound_map{"__external_sound_map"};
inline const Var __macros_map{"__macros_map"};
inline const Var __typewriter_events_map{"__typewriter_events_map"};
inline const Var __effects_map{"__effects_map"};
inline const Var __effects_slash_map{"__effects_slash_map"};
inline const Var __font_to_texture_group_map{"__font_to_texture_group_map"};

// __state
inline const Var __frames{"__frames"};
inline const Var __default_font{"__default_font"};
inline const Var __blink_on_duration{"__blink_on_duration"};
inline const Var __blink_off_duration{"__blink_off_duration"};
inline const Var __blink_time_offset{"__blink_time_offset"};
inline const Var __shader_anim_desync{"__shader_anim_desync"};
inline const Var __shader_anim_desync_to_default{"__shader_anim_desync_to_default"};
inline const Var __shader_anim_default{"__shader_anim_default"};
inline const Var __shader_anim_disabled{"__shader_anim_disabled"};
inline const Var __sdf_thickness_offset{"__sdf_thickness_offset"};
inline const Var __markdown_styles_struct{"__markdown_styles_struct"};
inline const Var __sprite_whitelist_map{"__sprite_whitelist_map"};
inline const Var __sound_whitelist_map{"__sound_whitelist_map"};

// __cache_state
inline const Var __mcache_dict{"__mcache_dict"};
inline const Var __mcache_name_array{"__mcache_name_array"};
// ForgetCacheName reads this table as a name leading to a weak reference, so an entry does not
// keep its element alive. A reader has to ask weak_ref_alive before it follows ref. Whoever adds,
// replaces or removes an entry also has to call NoteElementCacheChange, or a kept answer will go
// on being used after its name has come to mean something else.
inline const Var __ecache_dict{"__ecache_dict"};
inline const Var __ecache_array{"__ecache_array"};
inline const Var __ecache_weak_array{"__ecache_weak_array"};
inline const Var __ecache_name_array{"__ecache_name_array"};
inline const Var __gc_vbuff_refs{"__gc_vbuff_refs"};
inline const Var __gc_vbuff_ids{"__gc_vbuff_ids"};
inline const Var __gc_grid_refs{"__gc_grid_refs"};
inline const Var __gc_grid_ids{"__gc_grid_ids"};

// A weak reference's target.
inline const Var ref{"ref"};

// Text element members the core reads.
inline const Var __text{"__text"};
inline const Var __unique_id{"__unique_id"};
// The key an element goes by in the cache table. ForgetCacheName reads it at the moment of
// forgetting, so the old entry has to be forgotten before an element is given a different name;
// afterwards the old key can no longer be found from the element.
inline const Var __cache_name{"__cache_name"};
inline const Var __flushed{"__flushed"};
inline const Var __last_drawn{"__last_drawn"};
inline const Var __model{"__model"};

// Element methods the core calls.
inline const Var flush{"flush"};
inline const Var refresh{"refresh"};

// Font records.
inline const Var __name{"__name"};
inline const Var __render_type{"__render_type"};
inline const Var __from_bundle{"__from_bundle"};
inline const Var __texels_valid{"__texels_valid"};
inline const Var __glyph_data_grid{"__glyph_data_grid"};
inline const Var __glyphs_map{"__glyphs_map"};
inline const Var __kerning_map{"__kerning_map"};
inline const Var __is_krutidev{"__is_krutidev"};
inline const Var __bilinear{"__bilinear"};
inline const Var __superfont{"__superfont"};
inline const Var __runtime{"__runtime"};
inline const Var __source_sprite{"__source_sprite"};
inline const Var __remap{"__remap"};
inline const Var __scale{"__scale"};
inline const Var __height{"__height"};
inline const Var __halign_offset_array{"__halign_offset_array"};
inline const Var __valign_offset_array{"__valign_offset_array"};
inline const Var __style_regular{"__style_regular"};
inline const Var __style_bold{"__style_bold"};
inline const Var __style_italic{"__style_italic"};
inline const Var __style_bold_italic{"__style_bold_italic"};
inline const Var __copy_to{"__copy_to"};
inline const Var __clear{"__clear"};
inline const Var __ensure_material_textures_fetched{"__ensure_material_textures_fetched"};
inline const Var __ensure_texel_data{"__ensure_texel_data"};
inline const Var __destroy{"__destroy"};

// Materials.
inline const Var __key{"__key"};
inline const Var __debug_font_name{"__debug_font_name"};
inline const Var __texture{"__texture"};
inline const Var __texel_width{"__texel_width"};
inline const Var __texel_height{"__texel_height"};
inline const Var __sdf_pxrange{"__sdf_pxrange"};
inline const Var __duplicate_material_with_new_bilinear{"__duplicate_material_with_new_bilinear"};

// The script tables.
inline const Var __bidi_map{"__bidi_map"};

// Built-in variables.
inline const Var current_time{"current_time"};

// Members of the library's other structs and records, and of the engine's
// information structs.
inline const Var __Reset{"__Reset"};
inline const Var __allow_glyph_data_getter{"__allow_glyph_data_getter"};
inline const Var __allow_line_data_getter{"__allow_line_data_getter"};
inline const Var __allow_text_getter{"__allow_text_getter"};
inline const Var __animation_blink_state{"__animation_blink_state"};
inline const Var __animation_speed{"__animation_speed"};
inline const Var __animation_time{"__animation_time"};
inline const Var __arabic_final_map{"__arabic_final_map"};
inline const Var __arabic_initial_map{"__arabic_initial_map"};
inline const Var __arabic_isolated_map{"__arabic_isolated_map"};
inline const Var __arabic_join_next_map{"__arabic_join_next_map"};
inline const Var __arabic_join_prev_map{"__arabic_join_prev_map"};
inline const Var __arabic_medial_map{"__arabic_medial_map"};
inline const Var __bbox_aabb_bottom{"__bbox_aabb_bottom"};
inline const Var __bbox_aabb_height{"__bbox_aabb_height"};
inline const Var __bbox_aabb_left{"__bbox_aabb_left"};
inline const Var __bbox_aabb_right{"__bbox_aabb_right"};
inline const Var __bbox_aabb_top{"__bbox_aabb_top"};
inline const Var __bbox_aabb_width{"__bbox_aabb_width"};
inline const Var __bbox_dirty{"__bbox_dirty"};
inline const Var __bbox_matrix{"__bbox_matrix"};
inline const Var __bbox_obb_x0{"__bbox_obb_x0"};
inline const Var __bbox_obb_x1{"__bbox_obb_x1"};
inline const Var __bbox_obb_x2{"__bbox_obb_x2"};
inline const Var __bbox_obb_x3{"__bbox_obb_x3"};
inline const Var __bbox_obb_y0{"__bbox_obb_y0"};
inline const Var __bbox_obb_y1{"__bbox_obb_y1"};
inline const Var __bbox_obb_y2{"__bbox_obb_y2"};
inline const Var __bbox_obb_y3{"__bbox_obb_y3"};
inline const Var __bbox_raw_height{"__bbox_raw_height"};
inline const Var __bbox_raw_width{"__bbox_raw_width"};
inline const Var __bezier_array{"__bezier_array"};
inline const Var __bezier_lengths_array{"__bezier_lengths_array"};
inline const Var __bezier_using{"__bezier_using"};
inline const Var __bidi_hint{"__bidi_hint"};
inline const Var __blend_alpha{"__blend_alpha"};
inline const Var __blend_colour{"__blend_colour"};
inline const Var __control_count{"__control_count"};
inline const Var __control_grid{"__control_grid"};
// Three near-identical names stand apart here: __state, __dozadovi_state and the static
// _dozadovi_state. Each is a separate Var with its own text, and one written for another still
// compiles.
inline const Var __dozadovi_state{"__dozadovi_state"};
inline const Var __element{"__element"};
inline const Var __flash_alpha{"__flash_alpha"};
inline const Var __flash_colour{"__flash_colour"};
inline const Var __freeze{"__freeze"};
inline const Var __get_model{"__get_model"};
inline const Var __glyph_count{"__glyph_count"};
inline const Var __glyph_grid{"__glyph_grid"};
inline const Var __gradient_alpha{"__gradient_alpha"};
inline const Var __gradient_colour{"__gradient_colour"};
inline const Var __ignore_command_tags{"__ignore_command_tags"};
inline const Var __line_count{"__line_count"};
inline const Var __line_grid{"__line_grid"};
inline const Var __line_height_max{"__line_height_max"};
inline const Var __line_height_min{"__line_height_min"};
inline const Var __line_spacing{"__line_spacing"};
inline const Var __line_spacing_add{"__line_spacing_add"};
inline const Var __line_spacing_multiply{"__line_spacing_multiply"};
inline const Var __matrix{"__matrix"};
inline const Var __matrix_dirty{"__matrix_dirty"};
inline const Var __matrix_inverse{"__matrix_inverse"};
inline const Var __matrix_x{"__matrix_x"};
inline const Var __matrix_y{"__matrix_y"};
inline const Var __mirror_map{"__mirror_map"};
inline const Var __model_cache_name{"__model_cache_name"};
inline const Var __model_cache_name_dirty{"__model_cache_name_dirty"};
inline const Var __model_max_height{"__model_max_height"};
inline const Var __model_max_width{"__model_max_width"};
inline const Var __origin_x{"__origin_x"};
inline const Var __origin_y{"__origin_y"};
inline const Var __overall_bidi{"__overall_bidi"};
inline const Var __padding_b{"__padding_b"};
inline const Var __padding_l{"__padding_l"};
inline const Var __padding_r{"__padding_r"};
inline const Var __padding_t{"__padding_t"};
inline const Var __page{"__page"};
inline const Var __post_angle{"__post_angle"};
inline const Var __post_xscale{"__post_xscale"};
inline const Var __post_yscale{"__post_yscale"};
inline const Var __pre_scale{"__pre_scale"};
inline const Var __preprocessorFunc{"__preprocessorFunc"};
inline const Var __randomize_animation{"__randomize_animation"};
inline const Var __region_active{"__region_active"};
inline const Var __region_blend{"__region_blend"};
inline const Var __region_colour{"__region_colour"};
inline const Var __region_glyph_end{"__region_glyph_end"};
inline const Var __region_glyph_start{"__region_glyph_start"};
inline const Var __scale_to_box_dirty{"__scale_to_box_dirty"};
inline const Var __scale_to_box_height{"__scale_to_box_height"};
inline const Var __scale_to_box_maximise{"__scale_to_box_maximise"};
inline const Var __scale_to_box_scale{"__scale_to_box_scale"};
inline const Var __scale_to_box_width{"__scale_to_box_width"};
inline const Var __sdf_outline_colour{"__sdf_outline_colour"};
inline const Var __sdf_outline_thickness{"__sdf_outline_thickness"};
inline const Var __sdf_shadow_alpha{"__sdf_shadow_alpha"};
inline const Var __sdf_shadow_colour{"__sdf_shadow_colour"};
inline const Var __sdf_shadow_softness{"__sdf_shadow_softness"};
inline const Var __sdf_shadow_xoffset{"__sdf_shadow_xoffset"};
inline const Var __sdf_shadow_yoffset{"__sdf_shadow_yoffset"};
inline const Var __set_standard_uniforms{"__set_standard_uniforms"};
inline const Var __skew_x{"__skew_x"};
inline const Var __skew_y{"__skew_y"};
inline const Var __starting_colour{"__starting_colour"};
inline const Var __starting_font{"__starting_font"};
inline const Var __starting_halign{"__starting_halign"};
inline const Var __starting_valign{"__starting_valign"};
inline const Var __stretch_grid{"__stretch_grid"};
inline const Var __temp2_grid{"__temp2_grid"};
inline const Var __temp_grid{"__temp_grid"};
inline const Var __template{"__template"};
inline const Var __thai_base_ascender_map{"__thai_base_ascender_map"};
inline const Var __thai_base_descender_map{"__thai_base_descender_map"};
inline const Var __thai_base_map{"__thai_base_map"};
inline const Var __thai_lower_map{"__thai_lower_map"};
inline const Var __thai_top_map{"__thai_top_map"};
inline const Var __thai_upper_map{"__thai_upper_map"};
inline const Var __tw_reveal{"__tw_reveal"};
inline const Var __tw_reveal_window_array{"__tw_reveal_window_array"};
inline const Var __update_bbox_matrix{"__update_bbox_matrix"};
inline const Var __update_matrix{"__update_matrix"};
inline const Var __update_scale_to_box_scale{"__update_scale_to_box_scale"};
inline const Var __uses_halign_center{"__uses_halign_center"};
inline const Var __uses_halign_left{"__uses_halign_left"};
inline const Var __uses_halign_right{"__uses_halign_right"};
inline const Var __vbuff_pos_grid{"__vbuff_pos_grid"};
inline const Var __vertex_buffer{"__vertex_buffer"};
inline const Var __visual_bboxes{"__visual_bboxes"};
inline const Var __word_count{"__word_count"};
inline const Var __word_grid{"__word_grid"};
inline const Var __wrap_apply{"__wrap_apply"};
inline const Var __wrap_max_height{"__wrap_max_height"};
inline const Var __wrap_max_scale{"__wrap_max_scale"};
inline const Var __wrap_max_width{"__wrap_max_width"};
inline const Var __wrap_no_pages{"__wrap_no_pages"};
inline const Var __wrap_per_char{"__wrap_per_char"};
inline const Var __z{"__z"};
inline const Var align{"align"};
// Differs from __allow_glyph_data_getter only by the leading underscores, as many names in this
// list do from one above (page and __page, origin_x has no such twin but frames and __frames do).
// The two are unrelated lookups, so dropping the underscores reaches another member instead of
// failing to compile.
inline const Var allow_glyph_data_getter{"allow_glyph_data_getter"};
inline const Var allow_line_data_getter{"allow_line_data_getter"};
inline const Var allow_text_getter{"allow_text_getter"};
inline const Var animation_blink{"animation_blink"};
inline const Var animation_cycle{"animation_cycle"};
inline const Var animation_jitter{"animation_jitter"};
inline const Var animation_pulse{"animation_pulse"};
inline const Var animation_rainbow{"animation_rainbow"};
inline const Var animation_shake{"animation_shake"};
inline const Var animation_speed{"animation_speed"};
inline const Var animation_sync{"animation_sync"};
inline const Var animation_tick_speed{"animation_tick_speed"};
inline const Var animation_wave{"animation_wave"};
inline const Var animation_wheel{"animation_wheel"};
inline const Var animation_wobble{"animation_wobble"};
inline const Var ascenderOffset{"ascenderOffset"};
inline const Var bezier{"bezier"};
inline const Var blend{"blend"};
inline const Var build{"build"};
// The trailing underscore is there because char is a C++ keyword and cannot name a variable. The
// member looked up is still "char", so the underscore must not be carried into the text.
inline const Var char_{"char"};
inline const Var character_index{"character_index"};
inline const Var data{"data"};
inline const Var debug_draw_bbox{"debug_draw_bbox"};
inline const Var draw{"draw"};
inline const Var fit_to_box{"fit_to_box"};
inline const Var flash{"flash"};
inline const Var fog{"fog"};
inline const Var forced_break{"forced_break"};
inline const Var frames{"frames"};
inline const Var get_animation_speed{"get_animation_speed"};
inline const Var get_animation_time{"get_animation_time"};
inline const Var get_bbox{"get_bbox"};
inline const Var get_bbox_revealed{"get_bbox_revealed"};
inline const Var get_bottom{"get_bottom"};
inline const Var get_events{"get_events"};
inline const Var get_glyph_count{"get_glyph_count"};
inline const Var get_glyph_data{"get_glyph_data"};
inline const Var get_height{"get_height"};
inline const Var get_left{"get_left"};
inline const Var get_line_count{"get_line_count"};
inline const Var get_line_data{"get_line_data"};
inline const Var get_page{"get_page"};
inline const Var get_page_count{"get_page_count"};
inline const Var get_pages{"get_pages"};
inline const Var get_reveal{"get_reveal"};
inline const Var get_right{"get_right"};
inline const Var get_text{"get_text"};
inline const Var get_top{"get_top"};
inline const Var get_width{"get_width"};
inline const Var get_wrapped{"get_wrapped"};
inline const Var get_z{"get_z"};
inline const Var glyph_count{"glyph_count"};
inline const Var glyph_end{"glyph_end"};
inline const Var glyph_start{"glyph_start"};
inline const Var glyphs{"glyphs"};
inline const Var gradient{"gradient"};
inline const Var h{"h"};
inline const Var height{"height"};
inline const Var ignore_command_tags{"ignore_command_tags"};
inline const Var is_animated{"is_animated"};
inline const Var kerning{"kerning"};
inline const Var line_height{"line_height"};
inline const Var line_index{"line_index"};
inline const Var line_spacing{"line_spacing"};
inline const Var msdf_border{"msdf_border"};
inline const Var msdf_feather{"msdf_feather"};
inline const Var msdf_shadow{"msdf_shadow"};
// Short names like this one are easily hidden by a local variable. ForgetCacheName has a local
// called name, and inside that function element[name] would index by the local's value, the
// element's cache name, and not by this member.
inline const Var name{"name"};
inline const Var offset{"offset"};
inline const Var on_last_page{"on_last_page"};
inline const Var origin{"origin"};
inline const Var outline{"outline"};
inline const Var overwrite{"overwrite"};
inline const Var padding{"padding"};
inline const Var page{"page"};
inline const Var pin_guide_width{"pin_guide_width"};
inline const Var position{"position"};
inline const Var pre_update_typist{"pre_update_typist"};
inline const Var preprocessor{"preprocessor"};
inline const Var randomize_animation{"randomize_animation"};
inline const Var region_clear{"region_clear"};
inline const Var region_detect{"region_detect"};
inline const Var region_get_active{"region_get_active"};
inline const Var region_get_bboxes{"region_get_bboxes"};
inline const Var region_set_active{"region_set_active"};
inline const Var reveal{"reveal"};
inline const Var right_to_left{"right_to_left"};
inline const Var scale{"scale"};
inline const Var scale_to_box{"scale_to_box"};
inline const Var sdfEnabled{"sdfEnabled"};
inline const Var sdfSpread{"sdfSpread"};
inline const Var sdf_border{"sdf_border"};
inline const Var sdf_outline{"sdf_outline"};
inline const Var sdf_shadow{"sdf_shadow"};
inline const Var set_animation_time{"set_animation_time"};
inline const Var shadow{"shadow"};
inline const Var shift{"shift"};
inline const Var size{"size"};
inline const Var skew{"skew"};
inline const Var starting_format{"starting_format"};
// Named with an underscore because template is a C++ keyword; the text keeps the script's own
// spelling. It is also distinct from __template above.
inline const Var template_{"template"};
inline const Var texture{"texture"};
inline const Var transform{"transform"};
inline const Var visual_bboxes{"visual_bboxes"};
inline const Var w{"w"};
inline const Var wrap{"wrap"};
inline const Var x{"x"};
inline const Var y{"y"};
inline const Var z{"z"};

// ---- statics the functions keep -----------------------------------------------------------

inline const Var _system{"_system"};
// The statics carry one leading underscore where the struct members mostly carry two. _cache_state
// and __cache_state, or _ecache_dict and __ecache_dict, therefore differ by a single character and
// name different variables.
inline const Var _dozadovi_state{"_dozadovi_state"};
inline const Var _cache_state{"_cache_state"};
inline const Var _font_data_map{"_font_data_map"};
inline const Var _font_to_texture_group_map{"_font_to_texture_group_map"};
inline const Var _material_map{"_material_map"};
inline const Var _sprite_texture_index_map{"_sprite_texture_index_map"};
inline const Var _sprite_texture_material_map{"_sprite_texture_material_map"};
inline const Var _colours{"_colours"};
// The spelling of colour varies between these three statics, and each text has to match the name
// it looks up exactly. Making them uniform would change which variable is found.
inline const Var _colors_struct{"_colors_struct"};
inline const Var _colourDict{"_colourDict"};
inline const Var _ecache_dict{"_ecache_dict"};
inline const Var _ecache_array{"_ecache_array"};
inline const Var _ecache_weak_array{"_ecache_weak_array"};
inline const Var _ecache_name_array{"_ecache_name_array"};
inline const Var _ecache_list_index{"_ecache_list_index"};
inline const Var _ecache_weak_index{"_ecache_weak_index"};
inline const Var _ecache_name_index{"_ecache_name_index"};
inline const Var _mcache_name_index{"_mcache_name_index"};
inline const Var _mcache_dict{"_mcache_dict"};
inline const Var _mcache_name_array{"_mcache_name_array"};
inline const Var _vbuff_index{"_vbuff_index"};
inline const Var _gc_vbuff_refs{"_gc_vbuff_refs"};
inline const Var _gc_vbuff_ids{"_gc_vbuff_ids"};
inline const Var _grid_index{"_grid_index"};
inline const Var _gc_grid_refs{"_gc_grid_refs"};
inline const Var _gc_grid_ids{"_gc_grid_ids"};
inline const Var _os_is_paused{"_os_is_paused"};
inline const Var _lcg{"_lcg"};
inline const Var _array{"_array"};
inline const Var _effects_map{"_effects_map"};
inline const Var _macros_map{"_macros_map"};
inline const Var _typewriter_events_map{"_typewriter_events_map"};
inline const Var _vertex_format{"_vertex_format"};

// ---- built-ins ----------------------------------------------------------------------------

inline const Builtin array_create{"array_create"};
// Deleting moves the later elements down by the number removed. A loop that deletes while it walks
// an array has to go from the end to the start: after removing index 3 in a forward loop, the old
// element 4 sits at 3 and the step to 4 passes over it.
inline const Builtin array_delete{"array_delete"};
inline const Builtin array_length{"array_length"};
inline const Builtin array_push{"array_push"};
inline const Builtin array_resize{"array_resize"};
inline const Builtin array_sort{"array_sort"};
inline const Builtin asset_get_ids{"asset_get_ids"};
inline const Builtin asset_get_index{"asset_get_index"};
inline const Builtin asset_get_tags{"asset_get_tags"};
inline const Builtin buffer_create{"buffer_create"};
// Peek reads at an offset it is given and leaves the buffer's position alone, while buffer_read
// and buffer_write work at the current position and advance it. Exchanging peek for read changes
// where the next sequential access lands.
inline const Builtin buffer_peek{"buffer_peek"};
inline const Builtin buffer_read{"buffer_read"};
inline const Builtin buffer_write{"buffer_write"};
inline const Builtin chr{"chr"};
inline const Builtin colour_get_blue{"colour_get_blue"};
inline const Builtin colour_get_green{"colour_get_green"};
inline const Builtin colour_get_red{"colour_get_red"};
inline const Builtin date_current_datetime{"date_current_datetime"};
inline const Builtin draw_clear_alpha{"draw_clear_alpha"};
inline const Builtin draw_get_font{"draw_get_font"};
inline const Builtin draw_set_font{"draw_set_font"};
inline const Builtin draw_surface{"draw_surface"};
inline const Builtin ds_grid_add_region{"ds_grid_add_region"};
// The destination comes before the source, as it does for ds_map_copy. Reversed arguments
// overwrite the grid that was meant to be copied.
inline const Builtin ds_grid_copy{"ds_grid_copy"};
inline const Builtin ds_grid_create{"ds_grid_create"};
// Grids are named by handle and the garbage collector does not free them, so whatever holds a grid
// has to see that this is called once it is finished with. The same goes for ds_map_destroy and
// vertex_delete_buffer.
inline const Builtin ds_grid_destroy{"ds_grid_destroy"};
inline const Builtin ds_grid_get{"ds_grid_get"};
inline const Builtin ds_grid_multiply_region{"ds_grid_multiply_region"};
inline const Builtin ds_grid_set{"ds_grid_set"};
inline const Builtin ds_grid_set_region{"ds_grid_set_region"};
inline const Builtin ds_grid_value_exists{"ds_grid_value_exists"};
inline const Builtin ds_grid_width{"ds_grid_width"};
inline const Builtin ds_map_clear{"ds_map_clear"};
inline const Builtin ds_map_copy{"ds_map_copy"};
inline const Builtin ds_map_create{"ds_map_create"};
inline const Builtin ds_map_delete{"ds_map_delete"};
inline const Builtin ds_map_destroy{"ds_map_destroy"};
inline const Builtin ds_map_exists{"ds_map_exists"};
// Returns undefined for a missing key, which GlyphBidiClass uses to detect a code point the script
// table does not list. A key stored with undefined as its value looks the same here; ds_map_exists
// tells the two apart.
inline const Builtin ds_map_find_value{"ds_map_find_value"};
inline const Builtin ds_map_keys_to_array{"ds_map_keys_to_array"};
inline const Builtin ds_map_set{"ds_map_set"};
inline const Builtin ds_map_values_to_array{"ds_map_values_to_array"};
inline const Builtin font_exists{"font_exists"};
inline const Builtin font_get_info{"font_get_info"};
inline const Builtin font_get_name{"font_get_name"};
inline const Builtin font_get_uvs{"font_get_uvs"};
inline const Builtin game_get_speed{"game_get_speed"};
inline const Builtin gpu_get_scissor{"gpu_get_scissor"};
inline const Builtin gpu_get_tex_filter{"gpu_get_tex_filter"};
inline const Builtin gpu_set_blendenable{"gpu_set_blendenable"};
inline const Builtin gpu_set_scissor{"gpu_set_scissor"};
inline const Builtin gpu_set_tex_filter{"gpu_set_tex_filter"};
inline const Builtin handle_parse{"handle_parse"};
inline const Builtin instanceof{"instanceof"};
inline const Builtin is_instanceof{"is_instanceof"};
inline const Builtin is_method{"is_method"};
inline const Builtin is_numeric{"is_numeric"};
inline const Builtin ord{"ord"};
inline const Builtin os_is_paused{"os_is_paused"};
inline const Builtin ptr{"ptr"};
// Several names here, among them real, string, data, size and ref, also exist in namespace std. A
// source that opens both namespaces with using directives would find the unqualified name
// ambiguous, so std is better qualified in sources that open this one.
inline const Builtin real{"real"};
inline const Builtin script_exists{"script_exists"};
inline const Builtin script_get_name{"script_get_name"};
inline const Builtin shader_current{"shader_current"};
inline const Builtin shader_get_uniform{"shader_get_uniform"};
inline const Builtin shader_is_compiled{"shader_is_compiled"};
inline const Builtin shader_reset{"shader_reset"};
inline const Builtin shader_set{"shader_set"};
inline const Builtin shader_set_uniform_f{"shader_set_uniform_f"};
inline const Builtin show_debug_message{"show_debug_message"};
inline const Builtin show_error{"show_error"};
inline const Builtin show_message{"show_message"};
inline const Builtin sprite_create_from_surface{"sprite_create_from_surface"};
inline const Builtin sprite_delete{"sprite_delete"};
inline const Builtin sprite_exists{"sprite_exists"};
inline const Builtin sprite_get_info{"sprite_get_info"};
inline const Builtin sprite_get_name{"sprite_get_name"};
inline const Builtin sprite_get_number{"sprite_get_number"};
inline const Builtin sprite_get_speed{"sprite_get_speed"};
// The number from sprite_get_speed cannot be used without this: it is either images per second or
// images per game frame. At 60 frames per second, a speed of 15 of the first kind advances 15 / 60
// = 0.25 images a frame, whereas 0.25 of the second kind already is that step.
inline const Builtin sprite_get_speed_type{"sprite_get_speed_type"};
inline const Builtin sprite_get_uvs{"sprite_get_uvs"};
inline const Builtin string{"string"};
inline const Builtin string_copy{"string_copy"};
inline const Builtin string_delete{"string_delete"};
inline const Builtin string_format{"string_format"};
inline const Builtin string_height{"string_height"};
inline const Builtin string_join{"string_join"};
inline const Builtin string_lower{"string_lower"};
inline const Builtin string_pos{"string_pos"};
inline const Builtin string_replace_all{"string_replace_all"};
inline const Builtin surface_create{"surface_create"};
inline const Builtin surface_free{"surface_free"};
inline const Builtin surface_get_texture{"surface_get_texture"};
// Targets form a stack, so each surface_set_target needs one matching reset on every path out,
// early returns included. A missed reset leaves later drawing going to the surface.
inline const Builtin surface_reset_target{"surface_reset_target"};
inline const Builtin surface_set_target{"surface_set_target"};
inline const Builtin texture_get_height{"texture_get_height"};
inline const Builtin texture_get_texel_height{"texture_get_texel_height"};
inline const Builtin texture_get_texel_width{"texture_get_texel_width"};
inline const Builtin texture_get_width{"texture_get_width"};
inline const Builtin texture_is_ready{"texture_is_ready"};
inline const Builtin texture_prefetch{"texture_prefetch"};
inline const Builtin texturegroup_get_fonts{"texturegroup_get_fonts"};
inline const Builtin texturegroup_get_names{"texturegroup_get_names"};
inline const Builtin texturegroup_get_status{"texturegroup_get_status"};
inline const Builtin time_source_create{"time_source_create"};
inline const Builtin time_source_start{"time_source_start"};
// The underscore keeps the identifier clear of typeof, which some C and C++ compilers reserve as a
// keyword. The function called is still "typeof".
inline const Builtin typeof_{"typeof"};
inline const Builtin variable_struct_exists{"variable_struct_exists"};
// Returns undefined when the struct has no such member, and ForgetCacheName relies on that to
// recognise a name that is not in the table.
inline const Builtin variable_struct_get{"variable_struct_get"};
inline const Builtin variable_struct_get_names{"variable_struct_get_names"};
inline const Builtin variable_struct_remove{"variable_struct_remove"};
inline const Builtin variable_struct_set{"variable_struct_set"};
inline const Builtin vertex_begin{"vertex_begin"};
inline const Builtin vertex_colour{"vertex_colour"};
inline const Builtin vertex_create_buffer{"vertex_create_buffer"};
inline const Builtin vertex_create_buffer_ext{"vertex_create_buffer_ext"};
inline const Builtin vertex_delete_buffer{"vertex_delete_buffer"};
inline const Builtin vertex_end{"vertex_end"};
// Spelled color, while vertex_colour and the colour_get functions use colour. The text is the name
// by which the function is found, so the difference has to stay.
inline const Builtin vertex_format_add_color{"vertex_format_add_color"};
inline const Builtin vertex_format_add_position{"vertex_format_add_position"};
inline const Builtin vertex_format_add_texcoord{"vertex_format_add_texcoord"};
// The add calls between begin and end fix the layout of a vertex by their order. The
// vertex_position, vertex_colour and vertex_texcoord calls that fill a buffer have to follow the
// same order for each vertex, or the data is read as the wrong attribute.
inline const Builtin vertex_format_begin{"vertex_format_begin"};
inline const Builtin vertex_format_end{"vertex_format_end"};
inline const Builtin vertex_position{"vertex_position"};
inline const Builtin vertex_submit{"vertex_submit"};
inline const Builtin vertex_texcoord{"vertex_texcoord"};
// Has to be asked before a weak reference's ref is used, since the target may have been collected
// in the meantime. ForgetCacheName makes its two tests in that order.
inline const Builtin weak_ref_alive{"weak_ref_alive"};
inline const Builtin weak_ref_create{"weak_ref_create"};

// ---- the start-up's steps that tests take on their own -----------------------------------

// Reads a runtime version text ("2026.0.0.23") into self's four version
// members; a text that is not four numbers raises the conversion's error.
void ParseRuntimeVersion(const kit::Value& version);
// Whether that runtime may strip unused assets, by self's version members.
kit::Value MightRemoveUnusedAssets();

// ---- small helpers of the script's own forms ------------------------------------------------

// The kind tests of the script: on the value's kind alone.
inline bool is_struct(const kit::Value& v)
{
    // An instance answers false here, although its members are read much as a struct's are. Code
    // that should accept both needs a separate test for instances.
    return v.IsStructNotInstance();
}
// These tests are C++ functions bearing the script's names, so a Builtin of the same name cannot
// be declared in this namespace as well: the two declarations would conflict.
inline bool is_string(const kit::Value& v)
{
    return v.IsString();
}
inline bool is_array(const kit::Value& v)
{
    return v.IsArray();
}
// Narrower than the built-in is_numeric, which also accepts integers and booleans. Class numbers
// made with kit::integer are a case where the choice between the two matters.
inline bool is_real(const kit::Value& v)
{
    return v.IsReal();
}
// The test for a lookup that found nothing. It differs from a test for truth: a stored 0 is a
// found value and is not undefined.
inline bool is_undefined(const kit::Value& v)
{
    return v.IsUndefined();
}

// The bidi class the font loaders give a glyph by its code point: the kana,
// CJK and full-width ranges of their own, else the script table's class, 4
// (L) when it has none.
inline kit::Value GlyphBidiClass(const kit::Value& bidi_map, int64_t cp)
{
    // The ranges do not overlap, so the order of these tests does not affect the result. Their
    // bounds are inclusive: 0x303F gives class 1 here, while 0x3040 fails this test and gets class
    // 3 from the next. All of them come before the map, so an entry in the map for one of these
    // code points has no effect.
    if (cp >= 0x3000 && cp <= 0x303F) return kit::integer(1);
    // Ends at 0x30FF. The code points from 0x3100 up to 0x4DFF match no range and take their class
    // from the map.
    if (cp >= 0x3040 && cp <= 0x30FF) return kit::integer(3);
    if (cp >= 0x4E00 && cp <= 0x9FFF) return kit::integer(3);
    // The full-width block is covered in three pieces with gaps between them. 0xFF10 to 0xFF19,
    // the full-width digits, and 0xFF20 to 0xFF5A, which includes the full-width letters, are left
    // to the map. For example 0xFF0F returns 1 at this line, 0xFF10 goes on to the lookup, and
    // 0xFF1A returns 1 at the next line. Joining the pieces into one range would give digits and
    // letters class 1.
    if (cp >= 0xFF00 && cp <= 0xFF0F) return kit::integer(1);
    if (cp >= 0xFF1A && cp <= 0xFF1F) return kit::integer(1);
    if (cp >= 0xFF5B && cp <= 0xFF64) return kit::integer(1);
    // Looked up once and kept, so that the test for a missing entry and the returned value come
    // from the same answer.
    kit::Value found = ds_map_find_value(bidi_map, cp);
    // Only a missing entry falls back to 4: a class of 0 stored in the map is returned as 0. If
    // the map has nothing for 0x41, the result is 4. A found value is passed on just as the map
    // holds it, without conversion to an integer.
    return is_undefined(found) ? kit::integer(4) : found;
}

// The element cache entry of an element's name is forgotten only while it is
// that element's (or dead): a name that has passed to a newer element keeps it.
inline void ForgetCacheName(const kit::Value& ecache_dict, const kit::Value& element)
{
    // Taken from the element itself, so the element must still hold the name it was entered under
    // when this is called.
    const kit::Value name = element[__cache_name];
    // Gives the weak reference now standing under the name, which may belong to a different
    // element, or undefined when the name has no entry.
    const kit::Value weak = variable_struct_get(ecache_dict, name);
    // The order of the three tests matters: an undefined entry never reaches weak_ref_alive, and
    // ref is read only from a live reference. Suppose A was entered as "title" and B later took
    // the same name. Forgetting A finds B alive and unequal to A, so the function returns with B's
    // entry in place and the counter unmoved. Without this line, cleaning up A would remove B from
    // the cache. If the reference is dead, or its target is the element itself, the entry goes.
    if (!weak.IsUndefined() && weak_ref_alive(weak) && kit::Value(weak[ref]) != element) return;
    // Also reached when the name has no entry, in which case there is nothing to take out and the
    // table stays as it was.
    variable_struct_remove(ecache_dict, name);
    // Belongs with the removal: an answer kept at count 5 is seen to be out of date once the count
    // is 6 and is looked up again. When the name had no entry the count still moves, which costs a
    // repeated lookup but cannot leave a stale answer in use. The early return above does not
    // count, because it leaves the table untouched.
    NoteElementCacheChange();
}

} // namespace game::dz
