#pragma once
// The names the punching-bag scene's controller and its two counters
// share: the controller's variables and methods, what it reads and writes
// of the bag, the figure, the pool, the geyser, the liquid adjuster and the
// game manager, and the built-ins it calls.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::minigame {

// The controller's own variables and methods.
inline kit::Var phase{"phase"}, phase_number{"phase_number"}, t{"t"}, dir{"dir"}, wait{"wait"},
    tally_cur{"tally_cur"}, tally_max{"tally_max"}, extra_dist{"extra_dist"}, cam_w_tar{"cam_w_tar"},
    combo_multi{"combo_multi"}, onions_cache{"onions_cache"}, slime_original_scale{"slime_original_scale"},
    slime_original_height{"slime_original_height"}, SignalBus{"SignalBus"}, ui_onions{"ui_onions"},
    ui_root{"ui_root"}, Update{"Update"}, PhaseIntro{"PhaseIntro"}, PhaseInput{"PhaseInput"},
    DoLockIn{"DoLockIn"}, DoPunch{"DoPunch"}, StartTally{"StartTally"}, PhaseLockIn{"PhaseLockIn"},
    PhasePunch{"PhasePunch"}, PhaseTally{"PhaseTally"}, PhaseFollowGeyser{"PhaseFollowGeyser"},
    PhaseCameraReturn{"PhaseCameraReturn"}, PhaseMultiplyOnions{"PhaseMultiplyOnions"}, PhaseExit{"PhaseExit"},
    exit_callback{"exit_callback"}, exit_asked{"exit_asked"};

// What it reaches of the scene's other actors.
inline kit::Var powerbar_percent{"powerbar_percent"}, ispeed{"ispeed"}, iindex{"iindex"}, Punch{"Punch"},
    Spin{"Spin"}, time_duration{"time_duration"}, top{"top"}, cap{"cap"}, tl{"tl"}, tr{"tr"},
    cap_top{"cap_top"}, GetSignalStatus{"GetSignalStatus"}, AddBus{"AddBus"}, AddSignalType{"AddSignalType"};

// The game manager's.
inline kit::Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, cam_xtar{"cam_xtar"},
    cam_ytar{"cam_ytar"}, data{"data"}, onions{"onions"}, PushLookat{"PushLookat"},
    PopLookatPos{"PopLookatPos"}, PopCameraState{"PopCameraState"}, default_cam_state{"default_cam_state"},
    qv_cam_state_stack{"qv_cam_state_stack"}, FlushLevelOnionsCollected{"FlushLevelOnionsCollected"},
    ss_x{"ss_x"}, ss_y{"ss_y"}, is_system_paused{"is_system_paused"}, selected_lang{"selected_lang"},
    lang_ui{"ui"}, multi_word{"multi_word"}, callback{"callback"};

// The text holders'.
inline kit::Var text{"text"}, ease_in_y{"ease_in_y"}, ease_out_x{"ease_out_x"}, ease_out_time{"ease_out_time"},
    trigger_in_signal{"trigger_in_signal"}, trigger_out_signal{"trigger_out_signal"}, refresh{"refresh"},
    Tick{"Tick"}, iter{"iter"};

// Built-in variables.
inline kit::Var x{"x"}, y{"y"}, ystart{"ystart"}, layer{"layer"}, visible{"visible"},
    sprite_index{"sprite_index"}, image_yscale{"image_yscale"}, sprite_height{"sprite_height"},
    view_camera{"view_camera"};

inline kit::Builtin camera_set_view_size{"camera_set_view_size"}, room_goto{"room_goto"},
    sprite_get_speed{"sprite_get_speed"}, round_of{"round"}, floor_of{"floor"}, power{"power"}, min_of{"min"},
    clamp{"clamp"}, instance_create_layer{"instance_create_layer"}, static_get{"static_get"},
    string_of{"string"}, array_length{"array_length"}, instance_find{"instance_find"},
    instance_exists{"instance_exists"};

// The two counters: made by the controller's Create, kept by its Step.
void CreateDisplays();
void UpkeepDisplays();

} // namespace game::minigame
