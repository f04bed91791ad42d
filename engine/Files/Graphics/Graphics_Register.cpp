// The "Graphic.." group: 332 script names in one fixed order. Each name is
// bound to its family's function; families not built yet bind one
// placeholder that raises an error naming the built-in the script called.

#include "engine/Files/Graphics/Graphics_Register.h"

#include <iterator>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/DebugView_Functions.h"
#include "engine/Files/Font/Font_Functions.h"
#include "engine/Files/Graphics/Colour_Functions.h"
#include "engine/Files/Graphics/Display_Functions.h"
#include "engine/Files/Graphics/Draw_Functions.h"
#include "engine/Files/Graphics/Skeleton_Functions.h"
#include "engine/Files/Graphics/Surface_Functions.h"
#include "engine/Files/Graphics/TextureGroup_Functions.h"
#include "engine/Files/Sprite/Sprite_Functions.h"

namespace {

// Publishes one constant table of script names and argument counts to the function registry.
// Function_Graphics_Register walks the table from top to bottom; for each row, Find asks the
// family lookups in turn for a function of that name and falls back to F_NotBuilt, and the answer
// goes to Function_Add. The table holds no function pointers, so a name's binding is decided while
// registration runs, not where the row is written. F_NotBuilt is also the marker
// Graphics_IsPlaceholder compares against, and the reported length is taken from the table itself,
// so the two queries cannot drift from what is registered.
struct Registration {
    // The spelling scripts use, and the key handed to the family lookups. A name that no lookup
    // matches still compiles and registers, but bound to the placeholder. Where a built-in has two
    // spellings, each has its own row and is looked up separately: draw_set_color finding a
    // function says nothing about draw_set_colour.
    const char* name;
    // Passed to the registry unchanged, with -1 in rows that state no fixed number, such as
    // surface_create. The lookups never see it, so nothing here compares it with the arguments the
    // bound function really reads; change the two together. The row {"draw_sprite", 4} becomes
    // Function_Add("draw_sprite", Find("draw_sprite"), 4, true).
    int32_t argCount;
};

// Registration order is index order: never insert, remove or move a row
// without meaning to change every later index.
constexpr Registration kList[] = {
    // Display
    {"display_get_width", 0},
    {"display_get_height", 0},
    {"display_get_frequency", 0},
    {"display_get_orientation", 0},
    {"display_reset", 1},
    {"display_mouse_get_x", 0},
    {"display_mouse_get_y", 0},
    {"display_mouse_set", 2},
    // Draw state
    {"draw_enable_drawevent", 1},
    {"display_set_windows_alternate_sync", 1},
    // Display and window
    {"display_set_ui_visibility", 1},
    {"display_set_timing_method", 1},
    {"display_get_timing_method", 0},
    {"display_set_sleep_margin", 1},
    {"display_get_sleep_margin", 0},
    {"window_set_visible", 1},
    {"window_get_visible", 0},
    {"window_set_fullscreen", 1},
    {"window_get_fullscreen", 0},
    {"window_set_showicons", 1},
    {"window_get_showicons", 0},
    {"window_set_stayontop", 1},
    {"window_get_stayontop", 0},
    {"window_set_sizeable", 1},
    {"window_get_sizeable", 0},
    {"window_set_showborder", 1},
    {"window_get_showborder", 0},
    {"window_set_caption", 1},
    {"window_get_caption", 0},
    {"window_set_cursor", 1},
    {"window_get_cursor", 0},
    {"window_set_color", 1},
    {"window_set_colour", 1},
    {"window_get_color", 0},
    {"window_get_colour", 0},
    {"window_enable_borderless_fullscreen", 1},
    {"window_get_borderless_fullscreen", 0},
    {"window_set_min_width", 1},
    {"window_set_max_width", 1},
    {"window_set_min_height", 1},
    {"window_set_max_height", 1},
    {"window_set_position", 2},
    {"window_set_size", 2},
    {"window_set_rectangle", 4},
    {"window_center", 0},
    {"window_default", 0},
    {"window_get_x", 0},
    {"window_get_y", 0},
    {"window_get_width", 0},
    {"window_get_height", 0},
    {"window_get_visible_rects", 4},
    {"window_minimise", 0},
    {"window_minimize", 0},
    {"window_restore", 0},
    {"window_mouse_get_x", 0},
    {"window_mouse_get_y", 0},
    {"window_mouse_set", 2},
    {"window_mouse_set_locked", 1},
    {"window_mouse_get_locked", 0},
    {"window_mouse_get_delta_x", 0},
    {"window_mouse_get_delta_y", 0},
    {"window_view_mouse_get_x", 1},
    {"window_view_mouse_get_y", 1},
    {"window_view_mouse_set", 3},
    {"window_views_mouse_get_x", 0},
    {"window_views_mouse_get_y", 0},
    {"window_views_mouse_set", 2},
    // Screen capture, draw colour and colour makers
    {"screen_save", 1},
    {"screen_save_part", 5},
    {"draw_getpixel", 2},
    {"draw_getpixel_ext", 2},
    {"draw_set_color", 1},
    {"draw_set_colour", 1},
    {"draw_set_alpha", 1},
    {"draw_get_color", 0},
    {"draw_get_colour", 0},
    {"draw_get_alpha", 0},
    {"make_color_rgb", 3},
    {"make_colour_rgb", 3},
    {"make_color_hsv", 3},
    {"make_colour_hsv", 3},
    // Colour components
    {"color_get_red", 1},
    {"colour_get_red", 1},
    {"color_get_green", 1},
    {"colour_get_green", 1},
    {"color_get_blue", 1},
    {"colour_get_blue", 1},
    {"color_get_hue", 1},
    {"colour_get_hue", 1},
    {"color_get_saturation", 1},
    {"colour_get_saturation", 1},
    {"color_get_value", 1},
    {"colour_get_value", 1},
    // Colour mixing, clearing, primitives and vertices
    {"merge_color", 3},
    {"merge_colour", 3},
    {"draw_clear", 1},
    {"draw_clear_alpha", 2},
    {"draw_clear_depth", 1},
    {"draw_clear_stencil", 1},
    {"draw_clear_ext", -1},
    {"draw_point", 2},
    {"draw_line", 4},
    {"draw_line_width", 5},
    {"draw_rectangle", 5},
    {"draw_roundrect", 5},
    {"draw_roundrect_ext", 5},
    {"draw_triangle", 7},
    {"draw_circle", 4},
    {"draw_ellipse", 5},
    {"draw_arrow", 5},
    {"draw_button", 5},
    {"draw_healthbar", 11},
    {"draw_path", 4},
    {"draw_point_color", 3},
    {"draw_point_colour", 3},
    {"draw_line_color", 6},
    {"draw_line_colour", 6},
    {"draw_line_width_color", 7},
    {"draw_line_width_colour", 7},
    {"draw_rectangle_color", 9},
    {"draw_rectangle_colour", 9},
    {"draw_roundrect_color", 7},
    {"draw_roundrect_colour", 7},
    {"draw_roundrect_color_ext", 7},
    {"draw_roundrect_colour_ext", 7},
    {"draw_triangle_color", 10},
    {"draw_triangle_colour", 10},
    {"draw_circle_color", 6},
    {"draw_circle_colour", 6},
    {"draw_ellipse_color", 7},
    {"draw_ellipse_colour", 7},
    {"draw_get_circle_precision", 0},
    {"draw_set_circle_precision", 1},
    {"draw_primitive_begin", 1},
    {"draw_primitive_begin_texture", 2},
    {"draw_primitive_end", 0},
    {"draw_vertex", 2},
    {"draw_vertex_color", 4},
    {"draw_vertex_colour", 4},
    {"draw_vertex_texture", 4},
    {"draw_vertex_texture_color", 6},
    {"draw_vertex_texture_colour", 6},
    // Sprite texture coordinates
    {"sprite_get_uvs", 2},
    // Fonts
    {"font_get_uvs", 2},
    {"font_get_info", 1},
    {"font_cache_glyph", 2},
    // Sprite queries
    {"sprite_get_texture", 2},
    {"sprite_get_info", 1},
    {"sprite_get_convex_hull", -1},
    // Fonts
    {"font_get_texture", 1},
    {"font_enable_sdf", 2},
    {"font_get_sdf_enabled", 1},
    {"font_sdf_spread", 2},
    {"font_get_sdf_spread", 1},
    {"font_enable_effects", 2},
    // Textures and texture groups
    {"texture_get_width", 1},
    {"texture_get_height", 1},
    {"texture_preload", 1},
    {"texture_set_priority", 2},
    {"texture_global_scale", 1},
    {"texture_get_uvs", 1},
    {"texturegroup_add", 3},
    {"texturegroup_delete", 1},
    // Text state
    {"draw_get_font", 0},
    {"draw_set_font", 1},
    {"draw_get_halign", 0},
    {"draw_set_halign", 1},
    {"draw_get_valign", 0},
    {"draw_set_valign", 1},
    // Text measuring
    {"string_width", 1},
    {"string_height", 1},
    {"string_width_ext", 3},
    {"string_height_ext", 3},
    // Text and sprite drawing
    {"draw_text", 3},
    {"draw_text_ext", 5},
    {"draw_text_transformed", 6},
    {"draw_text_ext_transformed", 8},
    {"draw_text_color", 8},
    {"draw_text_colour", 8},
    {"draw_text_transformed_color", 11},
    {"draw_text_transformed_colour", 11},
    {"draw_text_ext_color", 10},
    {"draw_text_ext_colour", 10},
    {"draw_text_ext_transformed_color", 13},
    {"draw_text_ext_transformed_colour", 13},
    {"draw_self", 0},
    {"draw_sprite", 4},
    {"draw_sprite_ext", 9},
    {"draw_sprite_pos", 11},
    {"draw_sprite_stretched", 6},
    {"draw_sprite_stretched_ext", 8},
    {"draw_sprite_part", 8},
    {"draw_sprite_part_ext", 12},
    {"draw_sprite_general", 16},
    {"draw_sprite_tiled", 4},
    {"draw_sprite_tiled_ext", 8},
    {"shader_enable_corner_id", 1},
    // Surfaces
    {"surface_create", -1},
    {"surface_create_ext", 3},
    {"surface_format_is_supported", 1},
    {"surface_get_format", 1},
    {"surface_resize", 3},
    {"surface_free", 1},
    {"surface_exists", 1},
    {"surface_get_width", 1},
    {"surface_get_height", 1},
    {"surface_get_texture", 1},
    {"surface_get_texture_depth", 1},
    {"surface_get_target", 0},
    {"surface_get_target_depth", 0},
    {"surface_set_target", -1},
    {"surface_get_target_ext", 1},
    {"surface_set_target_ext", 2},
    {"surface_reset_target", 0},
    {"surface_depth_disable", 1},
    {"surface_get_depth_disable", 0},
    {"surface_has_depth", 1},
    // Surface drawing
    {"draw_surface", 3},
    {"draw_surface_ext", 8},
    {"draw_surface_stretched", 5},
    {"draw_surface_stretched_ext", 7},
    {"draw_surface_part", 7},
    {"draw_surface_part_ext", 11},
    {"draw_surface_general", 15},
    {"draw_surface_tiled", 3},
    {"draw_surface_tiled_ext", 7},
    // Surface saving, read-back and copying
    {"surface_save", 2},
    {"surface_save_part", 6},
    {"surface_getpixel", 3},
    {"surface_getpixel_ext", 3},
    {"surface_copy", 4},
    {"surface_copy_part", 8},
    // Skeletons
    {"skeleton_animation_set", 1},
    {"skeleton_animation_get", 0},
    {"skeleton_animation_mix", 3},
    {"skeleton_animation_set_ext", 2},
    {"skeleton_animation_get_ext", 1},
    {"skeleton_animation_get_duration", 1},
    {"skeleton_animation_get_frames", 1},
    {"skeleton_animation_clear", 1},
    {"skeleton_skin_set", 2},
    {"skeleton_skin_get", 2},
    {"skeleton_skin_create", 2},
    {"skeleton_attachment_set", 2},
    {"skeleton_attachment_get", 2},
    {"skeleton_attachment_create", 8},
    {"skeleton_attachment_create_colour", 10},
    {"skeleton_attachment_create_color", 10},
    {"skeleton_attachment_replace", 8},
    {"skeleton_attachment_replace_colour", 10},
    {"skeleton_attachment_replace_color", 10},
    {"skeleton_attachment_destroy", 1},
    {"skeleton_attachment_exists", 1},
    {"skeleton_collision_draw_set", 1},
    {"skeleton_bone_data_get", 2},
    {"skeleton_bone_data_set", 2},
    {"skeleton_bone_state_get", 2},
    {"skeleton_bone_state_set", 2},
    {"draw_skeleton", 11},
    {"draw_skeleton_time", 11},
    {"draw_skeleton_instance", 4},
    {"draw_skeleton_collision", 9},
    // Skeleton blending switches
    {"draw_enable_skeleton_blendmodes", 1},
    {"draw_get_enable_skeleton_blendmodes", 0},
    {"draw_enable_skeleton_blend_override", 1},
    {"draw_get_enable_skeleton_blend_override", 0},
    // Skeleton queries
    {"skeleton_animation_list", 2},
    {"skeleton_skin_list", 2},
    {"skeleton_bone_list", 2},
    {"skeleton_slot_list", 2},
    {"skeleton_slot_data", 2},
    {"skeleton_slot_data_instance", 1},
    {"skeleton_slot_colour_set", 3},
    {"skeleton_slot_color_set", 3},
    {"skeleton_slot_colour_get", 1},
    {"skeleton_slot_color_get", 1},
    {"skeleton_slot_alpha_get", 1},
    {"skeleton_animation_get_frame", 1},
    {"skeleton_animation_set_frame", 2},
    {"skeleton_animation_is_looping", 1},
    {"skeleton_animation_is_finished", 1},
    {"skeleton_animation_get_position", 1},
    {"skeleton_animation_set_position", 2},
    {"skeleton_animation_get_event_frames", 2},
    {"skeleton_get_minmax", 0},
    {"skeleton_get_num_bounds", 0},
    {"skeleton_get_bounds", 1},
    {"skeleton_find_slot", 3},
    // Vector anti-aliasing switches
    {"draw_enable_swf_aa", 1},
    {"draw_set_swf_aa_level", 1},
    {"draw_get_swf_aa_level", 0},
    {"draw_enable_svg_aa", 1},
    {"draw_set_svg_aa_level", 1},
    {"draw_get_svg_aa_level", 0},
    // Vector sprite cache
    {"vector_sprite_cache_limit", 1},
    {"vector_sprite_cache_prune_fraction", 1},
    {"vector_sprite_cache_prune_age", 1},
    {"vector_sprite_cache_get_limit", 0},
    {"vector_sprite_cache_get_prune_fraction", 0},
    {"vector_sprite_cache_get_prune_age", 0},
    {"vector_sprite_cache_get_used", 0},
    {"vector_sprite_cache_get_max_used", 0},
    {"vector_sprite_cache_get_oldest_entry_age", 0},
    // Debug views
    {"ref_create", -1},
    {"dbg_view", -1},
    {"dbg_section", -1},
    {"dbg_slider", -1},
    {"dbg_drop_down", -1},
    {"dbg_watch", -1},
    {"dbg_same_line", 0},
    {"dbg_button", -1},
    {"dbg_text_input", -1},
    {"dbg_checkbox", -1},
    {"dbg_colour", -1},
    {"dbg_color", -1},
    {"dbg_text", 1},
    {"dbg_text_separator", -1},
    {"dbg_sprite", -1},
    {"dbg_view_delete", 1},
    {"dbg_view_exists", 1},
    {"dbg_section_delete", 1},
    {"dbg_section_exists", 1},
    {"dbg_slider_int", -1},
    {"dbg_add_font_glyphs", -1},
    {"dbg_sprite_button", -1},
    {"dbg_set_view", 1},
    {"dbg_set_section", 1},
    {"dbg_control_delete", 1},
    {"dbg_control_exists", 1},
    {"dbg_get_gamepad_input", 0},
    // Debug overlay queries
    {"is_mouse_over_debug_overlay", -1},
    {"is_keyboard_used_debug_overlay", -1},
};

// Shares the signature of the real built-ins, so the registry can hold and call it like any of
// them. It reads no argument and leaves the result alone, which lets this one function stand
// behind rows of every argument count.
void F_NotBuilt(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // The name has to be found at call time, because many rows can share this function and it is
    // not told which one was called. It relies on CurrentBuiltin describing the call in progress:
    // if window_center is bound here and a script calls it, the message begins "window_center() is
    // not available".
    ReportRuntimeError("%s() is not available in this build", Function_NameOrUnknown(CurrentBuiltin));
}

// Tries the lookups one after another and returns the first function found. The result is never
// null, so the registration loop can pass it on without a test. The whole chain is walked only for
// names that nobody knows, and only while registering; a script call does not come through here.
TRoutine Find(const char* name)
{
    // The order matters only when two families know the same name: the earlier one then wins
    // without any message. A name's prefix plays no part in the choice. draw_set_font, for
    // instance, is offered to the draw family first and reaches the font family only if that
    // answers null.
    if (TRoutine f = Draw_FindBuiltin(name)) return f;
    if (TRoutine f = Font_FindBuiltin(name)) return f;
    if (TRoutine f = Surface_FindBuiltin(name)) return f;
    if (TRoutine f = Sprite_FindBuiltin(name)) return f;
    if (TRoutine f = TextureGroup_FindBuiltin(name)) return f;
    if (TRoutine f = Colour_FindBuiltin(name)) return f;
    if (TRoutine f = Display_FindBuiltin(name)) return f;
    if (TRoutine f = Skeleton_FindBuiltin(name)) return f;
    // Another family is connected by adding a line like these above the fallback; its names then
    // bind without any change to the table or its indices. Its lookup must answer null for a name
    // it does not know, otherwise the families after it are never asked.
    if (TRoutine f = DebugView_FindBuiltin(name)) return f;
    // An unknown name gets a real function instead of being left out, because leaving out a row
    // would move every later name down by one index. The gap shows only when a script calls the
    // name, so a mistyped name and a family that is not built look the same at this point.
    return F_NotBuilt;
}

} // namespace

// Makes exactly one Function_Add call per row, in table order and without skipping, which is what
// carries the table's order over to the registry. It keeps no record of having run, so running it
// once is up to the caller.
void Function_Graphics_Register()
{
    // The last argument is true for every row, placeholders included. The name passed on is a
    // string literal from the table and stays valid for the whole run of the program, so it needs
    // no copy to outlive this loop.
    for (const Registration& r : kList) Function_Add(r.name, Find(r.name), r.argCount, true);
}

// Counts rows, not working built-ins: names bound to the placeholder are included, and both
// spellings of a colour name count separately. To learn how many names really work, test each
// bound function with Graphics_IsPlaceholder.
int32_t Graphics_RegisteredNameCount()
{
    // The length comes from the array's type at compile time, so it follows the table when a row
    // is appended and needs no constant kept beside it. It can be asked for before registration
    // has run. The cast only narrows size_t to the signed type used for counts here.
    return static_cast<int32_t>(std::size(kList));
}

// F_NotBuilt is local to this file and cannot be named elsewhere, so this is how other code tells
// a bound name from one that only raises the error.
bool Graphics_IsPlaceholder(TRoutine function)
{
    // Compares addresses, without calling anything. Null gives false, so a false answer means "not
    // the placeholder" and does not by itself prove that there is a function to call.
    return function == F_NotBuilt;
}
