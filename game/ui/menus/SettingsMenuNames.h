#pragma once
// The names the settings menu's sources share: its menu state, the tracks
// and widget members it reaches, the globals and built-ins it calls, each
// declared once, and the shares of the end step that live in their own
// sources.

#include "game/input/InputConstants.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::settings_menu {

using namespace kit;

// ---- the menu state ------------------------------------------------------------------------
inline Var seqid_ref{"seqid_ref"}, flattened_status{"flattened_status"}, selected_id{"selected_id"},
    element_has_focus{"element_has_focus"}, language_code_pos{"language_code_pos"}, lockout_time{"lockout_time"},
    token_root{"token_root"}, tokens{"tokens"}, menu_text_names{"menu_text_names"},
    menu_text_tokens{"menu_text_tokens"}, menu_labels{"menu_labels"}, txt_layer{"txt_layer"},
    seq_layer{"seq_layer"}, splat_sel{"splat_sel"}, splat_t{"splat_t"}, splat_ang{"splat_ang"},
    menu_parts{"menu_parts"}, slider_tokens{"slider_tokens"}, slider_rows{"slider_rows"},
    slider_prev{"slider_prev"}, slider_pop{"slider_pop"}, slider_sq{"slider_sq"}, slider_by{"slider_by"},
    slider_ph{"slider_ph"}, slider_wr{"slider_wr"}, slider_fast{"slider_fast"}, mouse_row{"mouse_row"},
    mouse_prompt{"mouse_prompt"}, mouse_used{"mouse_used"}, drag_slider{"drag_slider"}, mouse_lang{"mouse_lang"},
    prompt_hover{"prompt_hover"}, row_drop{"row_drop"}, track_y{"track_y"}, lang_pop{"lang_pop"},
    lang_arrow{"lang_arrow"}, lang_box{"lang_box"}, text_callbacks{"text_callbacks"};
inline Var seqid_music_volume_min{"seqid_music_volume_min"}, seqid_music_volume_max{"seqid_music_volume_max"},
    seqid_music_volume_incr{"seqid_music_volume_incr"}, seqid_sfx_volume_min{"seqid_sfx_volume_min"},
    seqid_sfx_volume_max{"seqid_sfx_volume_max"}, seqid_sfx_volume_incr{"seqid_sfx_volume_incr"},
    seqid_ss_strength_min{"seqid_ss_strength_min"}, seqid_ss_strength_max{"seqid_ss_strength_max"},
    seqid_ss_strength_incr{"seqid_ss_strength_incr"};

// The methods of the menu state.
inline Var reset_focus{"reset_focus"}, set_music_volume{"set_music_volume"}, set_sfx_volume{"set_sfx_volume"},
    set_ss_strength{"set_ss_strength"}, get_music_volume{"get_music_volume"}, get_sfx_volume{"get_sfx_volume"},
    get_ss_strength{"get_ss_strength"}, pause_onion_bounce{"pause_onion_bounce"},
    align_onion_to_selection{"align_onion_to_selection"}, set_focus{"set_focus"}, lang_step{"lang_step"};

// The rows' elements, stored under their tokens by the step.
inline Var language_select{"language_select"}, music_volume{"music_volume"}, sfx_volume{"sfx_volume"},
    ss_strength{"ss_strength"};

// ---- the sequence and its tracks -----------------------------------------------------------
inline Var activeTracks{"activeTracks"}, elementID{"elementID"}, headPosition{"headPosition"},
    instanceID{"instanceID"}, posx{"posx"}, posy{"posy"}, scalex{"scalex"}, scaley{"scaley"},
    frameSizeY{"frameSizeY"}, imageindex{"imageindex"};
inline Var seqid_language_select{"seqid_language_select"}, seqid_music_volume{"seqid_music_volume"},
    seqid_sfx_volume{"seqid_sfx_volume"}, seqid_ss_strength{"seqid_ss_strength"},
    seqid_keybinds_menu{"seqid_keybinds_menu"}, seqid_keybinds_cancel{"seqid_keybinds_cancel"},
    seqid_keybinds_accept{"seqid_keybinds_accept"}, cancel_ui{"cancel_ui"}, accept_ui{"accept_ui"},
    seqid_onion_left{"seqid_onion_left"}, seqid_onion_right{"seqid_onion_right"},
    subtext_renderer{"subtext_renderer"}, obj_ui_slider_track{"obj_ui_slider"},
    obj_ui_slider_handle_track{"obj_ui_slider_handle"}, obj_screen_splat_track{"obj_screen_splat"},
    checker_track{"spr_checker_16x16"};

// ---- widgets and instances ------------------------------------------------------------------
inline Var seq_inst_ui_slider{"seq_inst_ui_slider"}, seq_inst_ui_slider_handle{"seq_inst_ui_slider_handle"},
    ref_var_min{"ref_var_min"}, ref_var_max{"ref_var_max"}, ref_var_incr{"ref_var_incr"}, AdjustPos{"AdjustPos"},
    SetValue{"SetValue"}, SetDefault{"SetDefault"}, GetValue{"GetValue"}, GetXPos{"GetXPos"}, Slide{"Slide"},
    Drag{"Drag"}, Drop{"Drop"}, on_moved_callback{"on_moved_callback"}, confirmed{"confirmed"},
    new_param_t_value{"new_param_t_value"}, slide_held{"slide_held"}, shadow_off{"shadow_off"},
    has_focus{"has_focus"}, Tick{"Tick"};
inline Var x{"x"}, y{"y"}, xstart{"xstart"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"},
    bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"}, image_xscale{"image_xscale"},
    image_yscale{"image_yscale"}, image_angle{"image_angle"}, sprite_index{"sprite_index"};
// The splat's members.
inline Var death{"death"}, shadow{"shadow"}, splat_in{"splat_in"}, ialpha{"ialpha"}, amplitude{"amplitude"},
    start_scale{"start_scale"}, xscale{"xscale"}, yscale{"yscale"}, iangle{"iangle"};
// The slime wipe's members.
inline Var iindex{"iindex"}, anim_finished{"anim_finished"}, death_state{"death_state"};

// ---- the game's managers ---------------------------------------------------------------------
inline Var save{"save"}, music_gain{"music_gain"}, sfx_gain{"sfx_gain"},
    screenshake_factor{"screenshake_factor"}, Save{"Save"}, SetMusicGain{"SetMusicGain"},
    SetSFXGain{"SetSFXGain"}, selected_lang{"selected_lang"}, language_code{"language_code"},
    CreateSettingsMenu{"CreateSettingsMenu"}, DestroySettingsMenu{"DestroySettingsMenu"},
    PopCameraState{"PopCameraState"}, cam_x{"cam_x"}, pause_menu_layer{"pause_menu_layer"},
    page_idx{"page_idx"}, splat_started{"splat_started"}, state{"state"}, wait{"wait"}, isoname{"isoname"},
    language_name{"language_name"};

// The draw record and its items.
inline Var items{"items"}, sprs{"sprs"}, el{"el"}, parts{"parts"}, str{"str"}, col{"col"}, sh{"sh"},
    spr{"spr"}, fr{"fr"}, s{"s"};
// A text element's measures.
inline Var get_width{"get_width"}, get_height{"get_height"};

inline GlobalVar lang{"lang"}, loc_dict{"loc_dict"}, small_font{"small_font"}, stats_menu{"stats_menu"},
    stats_binds{"stats_binds"}, seq_menu_draw{"seq_menu_draw"}, delta_time{"delta_time"};

inline Builtin array_length{"array_length"}, array_get_index{"array_get_index"}, array_create{"array_create"},
    array_push{"array_push"}, is_array{"is_array"}, variable_struct_get{"variable_struct_get"},
    variable_struct_set{"variable_struct_set"}, instance_exists{"instance_exists"},
    layer_sequence_get_instance{"layer_sequence_get_instance"}, layer_sequence_get_x{"layer_sequence_get_x"},
    layer_sequence_get_y{"layer_sequence_get_y"}, layer_sequence_exists{"layer_sequence_exists"},
    layer_exists{"layer_exists"}, layer_get_element_layer{"layer_get_element_layer"},
    layer_create{"layer_create"}, layer_destroy{"layer_destroy"}, layer_get_depth{"layer_get_depth"},
    layer_script_begin{"layer_script_begin"}, layer_sprite_create{"layer_sprite_create"},
    layer_sprite_alpha{"layer_sprite_alpha"}, sprite_exists{"sprite_exists"}, point_in_rectangle{"point_in_rectangle"},
    string_of{"string"}, round_of{"round"}, abs_of{"abs"}, sign_of{"sign"}, lerp{"lerp"}, sin_of{"sin"},
    cos_of{"cos"}, exp_of{"exp"}, dsin{"dsin"}, min_of{"min"}, max_of{"max"}, choose{"choose"},
    random_range{"random_range"}, static_get{"static_get"};

// ---- input verbs -------------------------------------------------------------------------------
inline constexpr double kLeft = input::INPUT_VERB::LEFT, kRight = input::INPUT_VERB::RIGHT,
                        kAccept = input::INPUT_VERB::ACCEPT, kCancel = input::INPUT_VERB::CANCEL,
                        kAction = input::INPUT_VERB::ACTION, kPause = input::INPUT_VERB::PAUSE;

// ---- the end step's shares, each in a source of its own ----------------------------------------
// The rows placed from their first positions, the checker hidden.
void PlaceRows();
// The key-binding row lifted clear of the back prompt.
void LiftKeybindRow(const Value& oy);
// The picker's box as pointed at: may set mouse_row and mouse_lang.
void LanguageHitTest(const Value& mx, const Value& my);
// The slider under the pointer (-1 for none); may set mouse_row.
Value SliderHitTest(const Value& mx, const Value& my);
// The slider instance of slider index i.
Value SliderAt(const Value& i);
// Handles, wobble rate, pop, squash and tilt of the three sliders.
void PresentSliders();
// The text layer, made once while the menu is shown.
void EnsureTextLayer();
// The row and prompt items; the label of row 0 is the picker's while open.
Value RowItems(const Value& ox, const Value& oy, const Value& hover_name);
// The picker's name item appended to items; the arrows as the sprite list.
Value LanguagePicker(const Value& ox, const Value& oy, const Value& items_list);
// The language the picker shows: 0 while the language in use is not listed.
Value ShownLanguage();
// The selection splat moved to the hovered item.
void MoveSplat(const Value& ox, const Value& oy, const Value& hover_name, const Value& key);

} // namespace game::settings_menu
