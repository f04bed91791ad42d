#pragma once
// The names the analytics consent question's sources share (its texts, its
// layout, its input and its drawing): the client's page and box globals, the
// members of the text parts, of the layout, of its fits and of a button
// prompt, the text element's methods and the built-ins they call, each
// declared once.

#include "game/kit/Kit.h"

namespace game::stats_consent {

using namespace kit;

// The page's and the box's state (declared and set to their start values by
// scr_stats's top-level body).
inline kit::GlobalVar stats_page{"stats_page"}, stats_shown{"stats_shown"}, stats_sel{"stats_sel"},
    stats_menu{"stats_menu"}, stats_hold{"stats_hold"}, stats_prompt_on{"stats_prompt_on"},
    stats_splat_kick{"stats_splat_kick"}, stats_binds{"stats_binds"}, stats_consent{"stats_consent"};
inline kit::GlobalVar lang{"lang"}, save_data{"save_data"};

// The language tables' members.
inline kit::Var isoname{"isoname"}, en{"en"}, selected_lang{"selected_lang"}, ui{"ui"}, settings{"settings"},
    keybinds{"keybinds"}, enter_menu{"enter_menu"}, accept{"accept"}, back_text{"back"},
    language_label{"language_label"}, language_name{"language_name"}, stats_privacy{"stats_privacy"},
    stats_yes{"stats_yes"}, stats_no{"stats_no"}, stats_prompt{"stats_prompt"}, stats_prompt2{"stats_prompt2"};

// The text parts: the members every form has, then the box's and the page's.
inline kit::Var fn{"fn"}, sc{"sc"}, lh{"lh"}, ww{"ww"}, f{"f"}, u{"u"}, yes{"yes"}, no{"no"}, rh{"rh"};
inline kit::Var bind{"bind"}, tw{"tw"}, t{"t"}, acc{"acc"}, back{"back"}, cw{"cw"}, ch{"ch"};
inline kit::Var lab{"lab"}, ln{"ln"}, aw{"aw"}, th{"th"};

// The layout, its fits and a button prompt.
inline kit::Var bs{"bs"}, menu{"menu"}, bx{"bx"}, by{"by"}, bw{"bw"}, bh{"bh"}, cx{"cx"}, p{"p"}, rect{"rect"},
    ids{"ids"};
inline kit::Var bind_y{"bind_y"}, cb_x{"cb_x"}, t_x{"t_x"}, t_y{"t_y"}, te_h{"te_h"}, u_y{"u_y"}, pr_y{"pr_y"};
inline kit::Var lab_y{"lab_y"}, ln_y{"ln_y"}, ar_y{"ar_y"}, yes_x{"yes_x"}, no_x{"no_x"}, yn_y{"yn_y"};
inline kit::Var band{"band"}, uh{"uh"};
inline kit::Var ic{"ic"}, tx{"tx"}, ix{"ix"}, box{"box"};

// The text element's methods.
inline kit::Var line_height{"line_height"}, scale{"scale"}, wrap{"wrap"}, get_width{"get_width"},
    get_height{"get_height"}, blend{"blend"}, draw{"draw"};

inline kit::Builtin variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"},
    string_of{"string"},
    string_replace_all{"string_replace_all"}, round_of{"round"}, max_of{"max"}, floor_of{"floor"},
    clamp_of{"clamp"}, array_length{"array_length"}, array_get_index{"array_get_index"}, array_push{"array_push"},
    is_array{"is_array"}, is_struct{"is_struct"}, is_numeric{"is_numeric"}, sprite_exists{"sprite_exists"},
    sprite_get_bbox_left{"sprite_get_bbox_left"}, sprite_get_bbox_right{"sprite_get_bbox_right"},
    sprite_get_bbox_top{"sprite_get_bbox_top"}, sprite_get_bbox_bottom{"sprite_get_bbox_bottom"},
    sprite_get_xoffset{"sprite_get_xoffset"}, sprite_get_yoffset{"sprite_get_yoffset"},
    display_get_gui_width{"display_get_gui_width"}, display_get_gui_height{"display_get_gui_height"},
    point_in_rectangle{"point_in_rectangle"}, show_debug_message{"show_debug_message"},
    environment_get_variable{"environment_get_variable"}, static_get{"static_get"};

// The save file's method that writes it.
inline kit::Var Save{"Save"};

} // namespace game::stats_consent
