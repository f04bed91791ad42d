#pragma once
// The names the title menu's sources share: the menu entries' and pages'
// members, the slime bits' records, the screen splat's and the title
// figure's variables and the built-ins they call, each declared once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::ui::menu {

// MenuEntry and MenuPage.
inline kit::Var label{"label"}, highlighted{"highlighted"}, on_pressed{"on_pressed"}, alpha{"alpha"}, ox{"ox"},
    Update{"Update"}, Draw{"Draw"}, on_highlight{"on_highlight"}, on_unhighlight{"on_unhighlight"},
    entries{"entries"}, spr_width{"spr_width"}, reported_labels{"reported_labels"};

// The language in use and its text table.
// (The ui table is lang_ui here: ui names this namespace's parent.)
inline kit::Var selected_lang{"selected_lang"}, lang_ui{"ui"};
inline kit::GlobalVar big_font{"big_font"};
inline kit::Var draw{"draw"};
inline kit::Builtin gpu_get_ztestenable{"gpu_get_ztestenable"}, gpu_set_ztestenable{"gpu_set_ztestenable"};

// A slime bit's record.
inline kit::Var hx{"hx"}, hy{"hy"}, life{"life"}, life_max{"life_max"}, sc{"sc"}, fr{"fr"}, ang{"ang"},
    spin{"spin"};

// The screen splat.
inline kit::Var death{"death"}, splat_in{"splat_in"}, shadow{"shadow"}, parts{"parts"}, splat_t{"splat_t"},
    ialpha{"ialpha"}, start_scale{"start_scale"}, iangle{"iangle"}, IsInMenu{"IsInMenu"};
inline kit::GlobalVar splat_debris_t{"splat_debris_t"}, seq_menu_draw{"seq_menu_draw"};

// What the splat and the title figure share with the actor framework.
inline kit::Var ispeed{"ispeed"}, iindex{"iindex"}, xscale{"xscale"}, yscale{"yscale"}, i_xscale{"i_xscale"},
    i_yscale{"i_yscale"}, timr2{"timr2"}, frequency{"frequency"}, amplitude{"amplitude"},
    has_ini_hitbox{"has_ini_hitbox"}, has_ini_hurtbox{"has_ini_hurtbox"}, my_hurtbox{"my_hurtbox"},
    main_update{"main_update"}, AddToAlwaysUpdateEvents{"AddToAlwaysUpdateEvents"}, vspd{"vspd"}, hspd{"hspd"},
    rocks{"rocks"}, dir{"dir"}, spd{"spd"}, cam_h{"cam_h"};

// Built-in variables.
inline kit::Var x{"x"}, y{"y"}, depth{"depth"}, visible{"visible"}, in_sequence{"in_sequence"},
    sequence_instance{"sequence_instance"}, sequence{"sequence"}, name{"name"}, sprite_index{"sprite_index"},
    image_index{"image_index"}, image_blend{"image_blend"}, image_angle{"image_angle"};
inline kit::GlobalVar current_time{"current_time"};

inline kit::Builtin array_length{"array_length"}, array_push{"array_push"}, array_delete{"array_delete"},
    is_array{"is_array"}, is_struct{"is_struct"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    random_range{"random_range"}, random{"random"}, irandom{"irandom"}, choose{"choose"},
    draw_sprite_ext{"draw_sprite_ext"}, draw_set_alpha{"draw_set_alpha"}, sprite_get_width{"sprite_get_width"},
    variable_struct_get{"variable_struct_get"}, variable_struct_exists{"variable_struct_exists"}, variable_struct_set{"variable_struct_set"},
    variable_global_exists{"variable_global_exists"}, string_of{"string"}, show_debug_message{"show_debug_message"},
    event_inherited{"event_inherited"}, instance_destroy{"instance_destroy"},
    instance_create_depth{"instance_create_depth"}, lerp{"lerp"}, clamp{"clamp"}, cos_of{"cos"}, sin_of{"sin"},
    exp_of{"exp"};

// The main menu object.
inline kit::Var j_action_buffer{"j_action_buffer"}, j_jump_buffer{"j_jump_buffer"}, menu_splat{"menu_splat"},
    destroy{"destroy"}, page_draw_x{"page_draw_x"}, page_draw_y{"page_draw_y"}, interact{"interact"}, timr{"timr"},
    cursor_ang_vel{"cursor_ang_vel"}, page_idx{"page_idx"}, cursor_idx{"cursor_idx"}, splat_ang{"splat_ang"},
    splat_started{"splat_started"}, cursor_angle{"cursor_angle"}, cursor_angle_tar{"cursor_angle_tar"},
    active_sequence{"active_sequence"}, page{"page"}, j_up_pressed{"j_up_pressed"},
    j_down_pressed{"j_down_pressed"}, state{"state"}, death_state{"death_state"}, anim_finished{"anim_finished"},
    data{"data"}, CreateSettingsMenu{"CreateSettingsMenu"}, get_width{"get_width"}, get_height{"get_height"};

inline kit::Builtin point_in_rectangle{"point_in_rectangle"}, angle_difference{"angle_difference"},
    layer_exists{"layer_exists"}, instance_create_layer{"instance_create_layer"}, room_goto{"room_goto"},
    game_end{"game_end"}, instance_find{"instance_find"};

// The text of a menu label in the current language, or the label itself
// when the language has none (so a missing key shows, and nothing fails).
inline kit::Value MenuLabelText(const kit::Value& key)
{
    const kit::Value text = variable_struct_get(kit::Value(kit::Value(QV)[selected_lang])[lang_ui], key);
    return text.IsUndefined() ? string_of(key) : text;
}

} // namespace game::ui::menu
