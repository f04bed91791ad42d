#pragma once
// The names the level-select screen's sources share: the television's
// variables and methods, the arrow buttons' variables, the level records'
// members they read, the assets they draw and the built-ins they call, each
// declared once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::level_select {

using namespace kit;

// The television's state (obj_tv).
inline kit::Var Update{"Update"}, j_action_buffer{"j_action_buffer"}, j_jump_buffer{"j_jump_buffer"},
    real_current_time{"real_current_time"}, button_pressed_timer{"button_pressed_timer"}, prev_world{"prev_world"},
    entering{"entering"}, enter_started{"enter_started"}, enter_t{"enter_t"}, enter_address{"enter_address"},
    splat_ang{"splat_ang"}, splat_fr{"splat_fr"}, enter_tick{"enter_tick"}, main_update{"main_update"},
    level_data{"level_data"}, swap_left{"swap_left"}, swap_right{"swap_right"}, skew_matrix{"skew_matrix"},
    state{"state"}, ispeed{"ispeed"}, iindex{"iindex"}, static_timer{"static_timer"},
    current_level{"current_level"}, level_name{"level_name"}, null_level_struct{"null_level_struct"},
    level_struct{"level_struct"}, level_address{"level_address"}, param_t{"param_t"}, t_frames{"t_frames"},
    carousel{"carousel"}, rotate_amt{"rotate_amt"}, positions{"positions"}, depth_pos{"depth_pos"}, i{"i"};

// The input fields update_input fills.
inline kit::Var j_action_pressed{"j_action_pressed"}, j_jump_pressed{"j_jump_pressed"},
    j_left_pressed{"j_left_pressed"}, j_right_pressed{"j_right_pressed"};

// The arrow buttons (obj_arrow_button) and what they share with the actor
// framework.
inline kit::Var timr{"timr"}, vspd{"vspd"}, ialpha{"ialpha"}, timr2{"timr2"}, xgum{"xgum"}, ygum{"ygum"},
    i_xscale{"i_xscale"}, i_yscale{"i_yscale"}, xscale{"xscale"}, yscale{"yscale"}, frequency{"frequency"},
    amplitude{"amplitude"}, pause_frames{"pause_frames"}, AddToUpdateEvents{"AddToUpdateEvents"};

// Level records, the world table and the save file's members.
inline kit::Var boss_name{"boss_name"}, background{"background"}, unlock_requirement{"unlock_requirement"},
    uses_thumbs{"uses_thumbs"}, levels{"levels"}, world_id{"world_id"}, level_id{"level_id"},
    CanEnterLevel{"CanEnterLevel"}, EnterLevel{"EnterLevel"}, IncrementLevel{"IncrementLevel"},
    DecrementLevel{"DecrementLevel"}, GetWorldCompletion{"GetWorldCompletion"}, GetLevelDataV2{"GetLevelDataV2"},
    GenerateRecordWriter{"GenerateRecordWriter"}, GetThumbsCount{"GetThumbsCount"},
    game_carts_found{"game_carts_found"}, total_cartridges{"total_cartridges"}, active_slot{"active_slot"},
    total_game_carts{"total_game_carts"}, total_thumbs_up{"total_thumbs_up"}, success{"success"}, reason{"reason"},
    PlayLevelTrack{"PlayLevelTrack"};
inline kit::GlobalVar worlds{"worlds"}, leveldat{"leveldat"}, small_font{"small_font"};

// The game manager's and the fader's variables.
inline kit::Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, is_system_paused{"is_system_paused"},
    in_zone_transition{"in_zone_transition"}, selected_lang{"selected_lang"}, numeric{"numeric"},
    quantity_prefix{"quantity_prefix"}, quantity_suffix{"quantity_suffix"}, wait{"wait"};

// Text elements' methods.
inline kit::Var set_animation_time{"set_animation_time"}, shadow{"shadow"}, transform{"transform"}, draw{"draw"},
    get_height{"get_height"};

// Built-in variables.
inline kit::Var x{"x"}, y{"y"}, direction{"direction"}, sprite_index{"sprite_index"}, image_angle{"image_angle"},
    bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"},
    visible{"visible"};
inline kit::GlobalVar current_time{"current_time"}, application_surface{"application_surface"};

inline kit::Builtin event_inherited{"event_inherited"}, matrix_build{"matrix_build"},
    matrix_transform_vertex{"matrix_transform_vertex"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    array_length{"array_length"}, array_push{"array_push"}, array_pop{"array_pop"},
    variable_struct_get{"variable_struct_get"}, layer_set_visible{"layer_set_visible"},
    point_in_rectangle{"point_in_rectangle"}, irandom{"irandom"}, random_range{"random_range"},
    sprite_get_number{"sprite_get_number"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, static_get{"static_get"}, is_array{"is_array"}, is_struct{"is_struct"},
    lerp{"lerp"}, cos_of{"cos"}, sin_of{"sin"}, exp_of{"exp"}, abs_of{"abs"}, min_of{"min"}, clamp{"clamp"},
    max_of{"max"}, string_of{"string"}, string_lower{"string_lower"}, string_split{"string_split"},
    merge_colour{"merge_colour"}, surface_get_width{"surface_get_width"}, draw_sprite_ext{"draw_sprite_ext"},
    draw_rectangle_colour{"draw_rectangle_colour"}, draw_set_colour{"draw_set_colour"},
    draw_set_alpha{"draw_set_alpha"}, draw_primitive_begin{"draw_primitive_begin"},
    draw_vertex{"draw_vertex"}, draw_primitive_end{"draw_primitive_end"}, shader_set{"shader_set"},
    shader_reset{"shader_reset"}, shader_get_uniform{"shader_get_uniform"},
    shader_set_uniform_f{"shader_set_uniform_f"}, gpu_get_depth{"gpu_get_depth"},
    gpu_set_depth{"gpu_set_depth"}, gpu_get_ztestenable{"gpu_get_ztestenable"},
    gpu_set_ztestenable{"gpu_set_ztestenable"};

// The assets the screen names by role.
inline constexpr kit::SpriteAsset default_picture = spr_level_picture_378;
inline constexpr kit::SpriteAsset splat_sprite = spr_screen_splat;
inline constexpr kit::SpriteAsset lock_chains = spr_tv_lock_chains;
inline constexpr kit::SpriteAsset lock_padlock = spr_tv_lock_padlock;
inline constexpr kit::SpriteAsset cart_icon = spr_icon_cart_small;
inline constexpr kit::SpriteAsset thumb_icon = spr_icon_thumb;
inline constexpr kit::SpriteAsset empty_thumb_icon = spr_icon_thumb_empty;
inline constexpr kit::SpriteAsset badge_sprite = spr_tv_badge;
inline constexpr kit::SpriteAsset large_cart = spr_tv_cart_large;

// Colours of the screen.
inline constexpr double c_black = 0, c_white = 16777215, splat_shadow = 1381653, dark_screen = 3153933,
                        locked_tint = 4199969;

// The selected level's address from the save's cursor: the world table's
// entry, or undefined when the cursor lies outside the table (a damaged or
// stale save) or the entry is undefined, so that a bad cursor shows no level
// rather than failing every frame. In obj_tv.cpp.
kit::Value SelectedLevelAddress();

// The world television sprites, in world order. In obj_tv.cpp.
kit::Value WorldSets();

} // namespace game::level_select
