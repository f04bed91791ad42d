#pragma once
// The names the pause menu's sources and the menu wipe share: the members of
// the pause pages' state, the tracks they name, the fader's and the slime
// transition's variables and the built-ins they call, each declared once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::pause_menu {

using namespace kit;

// The menu state of a pause page.
inline Var selected_id{"selected_id"}, element_has_focus{"element_has_focus"},
    flattened_status{"flattened_status"}, accept_success{"accept_success"}, lockout_time{"lockout_time"},
    align_onion_to_selection{"align_onion_to_selection"}, token_root{"token_root"}, tokens{"tokens"},
    menu_text_names{"menu_text_names"}, menu_text_tokens{"menu_text_tokens"}, menu_labels{"menu_labels"},
    splat_t{"splat_t"}, text_callbacks{"text_callbacks"};

// What the sequence engine gives a sequence instance and its tracks.
inline Var elementID{"elementID"}, activeTracks{"activeTracks"}, posy{"posy"}, frameSizeY{"frameSizeY"},
    instanceID{"instanceID"};

// The tracks the pages name.
inline Var seqid_restart{"seqid_restart"}, seqid_return_to_stage{"seqid_return_to_stage"},
    seqid_settings{"seqid_settings"}, seqid_exit{"seqid_exit"}, seqid_onion_left{"seqid_onion_left"},
    seqid_onion_right{"seqid_onion_right"}, seqid_keybinds_cancel{"seqid_keybinds_cancel"},
    seqid_keybinds_accept{"seqid_keybinds_accept"}, cancel_ui{"cancel_ui"}, accept_ui{"accept_ui"},
    Accept{"Accept"};
// The checker track some page sequences have (named like the sprite it shows).
inline Var checker_track{"spr_checker_16x16"};

// The game manager's members the menus call.
inline Var RestartLevel{"RestartLevel"}, ChangeLevel{"ChangeLevel"},
    CreateSettingsMenu{"CreateSettingsMenu"}, DestroySettingsMenu{"DestroySettingsMenu"},
    pause_menu_layer{"pause_menu_layer"}, cam_x{"cam_x"};

// The fader and the slime transition.
inline Var fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, wait{"wait"}, state{"state"};
inline Var x{"x"}, xstart{"xstart"}, iindex{"iindex"}, anim_finished{"anim_finished"},
    death_state{"death_state"}, sprite_index{"sprite_index"};

// Globals of the menu script file.
inline GlobalVar seq_menu_wipe_cb{"seq_menu_wipe_cb"}, seq_menu_draw{"seq_menu_draw"},
    small_font{"small_font"};

inline Builtin is_array{"is_array"}, is_struct{"is_struct"}, array_length{"array_length"},
    array_get_index{"array_get_index"}, variable_struct_get{"variable_struct_get"},
    sprite_exists{"sprite_exists"}, string_of{"string"}, round_of{"round"}, abs_of{"abs"}, sign_of{"sign"},
    event_perform{"event_perform"}, room_goto{"room_goto"}, layer_sequence_get_x{"layer_sequence_get_x"},
    layer_sequence_get_y{"layer_sequence_get_y"};

} // namespace game::pause_menu
