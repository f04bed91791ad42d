/*
 * Ties C++ identifiers to the strings by which script members, globals and built-in functions are
 * found, so that sources can write script-like expressions. A Var works in two ways: in brackets
 * it picks a member of the value before them, and bare it stands for a member of the current self,
 * which is how a row's operations reach their own row once method() has bound them to it. The
 * string, not the identifier, decides what is reached: abs_of calls abs, while docks_records and
 * records both name "records". Being inline, each handle is one object however many sources
 * include it.
 */
#pragma once
// The names the level-complete screen's sources share: the text mover's
// members, the thumbs counter's variables and methods, the screen state the
// sequence instance carries, the result rows' members, the banners' fields,
// and the built-ins they call, each declared once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::level_clear {

using namespace kit;

// ---- the sequenced text mover ------------------------------------------------------------
inline Var percent{"percent"}, step_amount{"step_amount"}, on_move_finished{"on_move_finished"}, wait{"wait"},
    finished{"finished"}, get_text{"get_text"}, xst{"xst"}, yst{"yst"}, xpos{"xpos"}, ypos{"ypos"}, xend{"xend"},
    yend{"yend"}, curve_channel{"curve_channel"}, SetEndPos{"SetEndPos"},
    SetMoveFinishedEvent{"SetMoveFinishedEvent"}, SetTextUpdate{"SetTextUpdate"}, draw{"draw"};

// ---- the thumbs counter ------------------------------------------------------------------
inline Var thumbs_up_count{"thumbs_up_count"}, true_thumbs_count{"true_thumbs_count"}, xgum{"xgum"}, ygum{"ygum"},
    gummies{"gummies"}, gummy_freeze_timer{"gummy_freeze_timer"}, spr_width{"spr_width"}, s_offset{"s_offset"},
    s_incr{"s_incr"}, GummyGus{"GummyGus"}, push_gummy_stack{"push_gummy_stack"}, AddGummy{"AddGummy"};
// freeze_time and gummy_freeze_timer are different strings and so different members; setting one
// leaves the other as it was.
inline Var xgum_target{"xgum_target"}, ygum_target{"ygum_target"}, xspd{"xspd"}, yspd{"yspd"},
    freeze_time{"freeze_time"};

// ---- the screen state on the sequence instance -------------------------------------------
inline Var ran_cheevo_check{"ran_cheevo_check"}, flattened{"flattened"},
    PresentationStartPoint{"PresentationStartPoint"}, PresentationTextUpdateBegin{"PresentationTextUpdateBegin"},
    PresentationGutterStart{"PresentationGutterStart"}, PresentationGutterEnd{"PresentationGutterEnd"},
    PresentationLandPoint{"PresentationLandPoint"}, save_data{"save_data"}, structs{"structs"},
    struct_count{"struct_count"}, presentation_idx{"presentation_idx"}, started_presenting{"started_presenting"},
    thumbs_presenter{"thumbs_presenter"}, image_presenter{"image_presenter"}, text_presenter{"text_presenter"},
    begin_fade{"begin_fade"}, prev_thumbs_val{"prev_thumbs_val"}, coin_prev{"coin_prev"}, coin_t{"coin_t"},
    coin_voice{"coin_voice"}, splat_idx{"splat_idx"}, splat_ang{"splat_ang"}, splat_inst{"splat_inst"},
    splat_t{"splat_t"}, records{"records"}, Refresh{"Refresh"}, Clear{"Clear"};
// The sequence instance's engine members and its tracks' records.
inline Var headPosition{"headPosition"}, elementID{"elementID"}, sequence{"sequence"}, length{"length"},
    instanceID{"instanceID"}, posx{"posx"}, posy{"posy"};
// The track_ prefix is only in the identifier. The lookup uses the string, so track_thumbs reaches
// "obj_ui_thumbs_presenter"; the identifier can be renamed freely, but the string has to match the
// name the sequence gives the track.
inline Var track_obj_ui_control{"obj_ui_control"}, track_thumbs{"obj_ui_thumbs_presenter"},
    track_tumbo_clear{"spr_tumbo_clear"};
// Two runs of five, numbered 0 to 4, with a separate handle for each number.
inline Var bl0{"bl0"}, bl1{"bl1"}, bl2{"bl2"}, bl3{"bl3"}, bl4{"bl4"}, br0{"br0"}, br1{"br1"}, br2{"br2"},
    br3{"br3"}, br4{"br4"};

// ---- the result rows and their tick results ----------------------------------------------
inline Var image{"image"}, text{"text"}, presenter{"presenter"}, value{"value"}, tick{"tick"}, sprite{"sprite"},
    thumbs{"thumbs"}, record{"record"};
// Several of these strings are read from more than one owner. blocks_destroyed is the count-up's
// target in the run's data and also the writer's member holding the presenter. no_hit and pacifist
// are the run's flags on the game manager and the stored flags on the writer: with run true and
// stored false the row reports a record and stores true; with run false and stored true it reports
// none and the stored flag stays true. For the time row, Deserialize has to fill the TimeData
// before toValue supplies what UpdateTimeRecord compares.
inline Var blocks_destroyed{"blocks_destroyed"}, level_time{"level_time"}, onions_collected{"onions_collected"},
    highest_combo{"highest_combo"}, no_hit{"no_hit"}, pacifist{"pacifist"}, Tick{"Tick"}, Reset{"Reset"},
    current_t{"current_t"}, UpdateDestructionRecord{"UpdateDestructionRecord"},
    UpdateTimeRecord{"UpdateTimeRecord"}, UpdateOnionsRecord{"UpdateOnionsRecord"},
    UpdateComboRecord{"UpdateComboRecord"}, SetThumbsCount{"SetThumbsCount"}, GetThumbsCount{"GetThumbsCount"},
    GenerateRecordWriter{"GenerateRecordWriter"}, GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"},
    Deserialize{"Deserialize"}, toValue{"toValue"}, world_id{"world_id"}, level_id{"level_id"};
// What the game manager holds of the run, and its language table.
inline Var data{"data"}, time{"time"}, loaded{"loaded"}, biggest_combo{"biggest_combo"}, carts{"carts"},
    total_cartridges{"total_cartridges"}, GetStageLevelCollectedOnions{"GetStageLevelCollectedOnions"},
    selected_lang{"selected_lang"}, current_level{"current_level"}, cam_x{"cam_x"}, cam_y{"cam_y"},
    cam_x_prev{"cam_x_prev"}, cam_y_prev{"cam_y_prev"}, walk_sprite{"walk_sprite"}, death_sprite{"death_sprite"};
// Labels are found in two steps below the selected language: first a section, then a key.
// level_end holds the row labels, "ui" holds collected, and boolean holds pass and fail, so the
// blocks label is level_end, then level_blocks. The time row's key is level_time, declared with
// the records above; changing that string would move both its label and its presenter.
inline Var lang_ui{"ui"}, new_record{"new_record"}, collected{"collected"}, level_end{"level_end"},
    level_blocks{"level_blocks"}, level_onions{"level_onions"}, level_combo{"level_combo"},
    level_damaged{"level_damaged"}, level_enemy_killed{"level_enemy_killed"}, level_rank{"level_rank"},
    stage_clear{"stage_clear"}, boss_clear{"boss_clear"}, bosses{"bosses"}, boolean{"boolean"}, pass{"pass"},
    fail{"fail"};
// Globals are reached whatever self is, which the row texts rely on: they run bound to a row that
// has no small_font member. Its value goes between square brackets at the start of the text, as a
// markup tag.
inline GlobalVar small_font{"small_font"}, combo_font{"combo_font"}, big_font{"big_font"},
    boss_checker{"boss_checker"};

// ---- widgets, splat and blocks -------------------------------------------------------------
inline Var width_px{"width_px"}, height_px{"height_px"}, halign{"halign"}, valign{"valign"}, refresh{"refresh"},
    add_element{"add_element"}, add_dock{"add_dock"}, docks{"docks"}, slots{"slots"},
    pack_elements{"pack_elements"}, docks_records{"records"}, slot_text{"text"}, slot_image{"image"};
// iindex is a member of its own, distinct from the built-in image_index declared below; writing
// one does not by itself change the other.
inline Var death{"death"}, start_scale{"start_scale"}, amplitude{"amplitude"}, ialpha{"ialpha"}, shadow{"shadow"},
    iangle{"iangle"}, iindex{"iindex"}, IsDead{"IsDead"}, on_hit{"on_hit"}, KillActor{"KillActor"};

// ---- the banners ---------------------------------------------------------------------------
inline Var typist{"typist"}, spd{"spd"}, spd2{"spd2"}, amp{"amp"}, txt{"txt"}, sound_per_char{"sound_per_char"},
    in{"in"}, __tick{"__tick"}, __set_shader_uniforms{"__set_shader_uniforms"};

// ---- built-in variables --------------------------------------------------------------------
inline Var x{"x"}, y{"y"}, visible{"visible"}, sprite_index{"sprite_index"}, image_index{"image_index"},
    xscale{"xscale"}, yscale{"yscale"};
// Unlike x and y, which belong to an instance, view_camera is a single GameMaker array indexed by
// view number, 0 to 7. Its elements are the camera ids that camera_get_view_x and its siblings
// take, so it has to be indexed before it is passed to them.
inline GlobalVar view_camera{"view_camera"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin animcurve_get_channel{"animcurve_get_channel"},
    animcurve_channel_evaluate{"animcurve_channel_evaluate"}, game_get_speed{"game_get_speed"},
    instance_create_layer{"instance_create_layer"}, instance_exists{"instance_exists"},
    instance_destroy{"instance_destroy"}, array_push{"array_push"}, array_first{"array_first"},
    array_last{"array_last"}, array_shift{"array_shift"}, array_pop{"array_pop"}, array_length{"array_length"},
    abs_of{"abs"}, max_of{"max"}, clamp{"clamp"}, sin_of{"sin"}, cos_of{"cos"}, exp_of{"exp"}, floor_of{"floor"},
    power{"power"}, int64_of{"int64"}, string_of{"string"}, string_replace{"string_replace"},
    sprite_get_width{"sprite_get_width"}, draw_sprite_ext{"draw_sprite_ext"}, draw_self{"draw_self"},
    draw_set_font{"draw_set_font"}, draw_set_colour{"draw_set_colour"}, draw_set_alpha{"draw_set_alpha"},
    draw_text{"draw_text"}, choose{"choose"}, irandom{"irandom"}, random_range{"random_range"},
    layer_exists{"layer_exists"}, layer_sequence_get_instance{"layer_sequence_get_instance"},
    camera_get_view_x{"camera_get_view_x"}, camera_get_view_y{"camera_get_view_y"},
    camera_get_view_width{"camera_get_view_width"}, camera_get_view_height{"camera_get_view_height"},
    variable_struct_get{"variable_struct_get"}, is_struct{"is_struct"}, is_numeric{"is_numeric"},
    room_goto{"room_goto"}, room_get_name{"room_get_name"}, static_get{"static_get"},
    event_inherited{"event_inherited"}, shader_current{"shader_current"}, shader_get_uniform{"shader_get_uniform"},
    shader_set_uniform_i{"shader_set_uniform_i"};

// The animation curve whose channels shape the UI's easing.
inline constexpr int kEasingCurve = 1;
// The sprite of one thumb, animated at the top rating.
inline constexpr int kThumbSprite = 459;

} // namespace game::level_clear
