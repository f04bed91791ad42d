#pragma once
// The names the two TNT blocks' sources share: their variables and methods,
// the chain-reaction block's trigger they call, the button's bus they read
// and the built-ins they call, declared once here on top of the updating
// objects' names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::tnt {

using namespace core::update;

// ---- the TNT blocks' fields and methods --------------------------------------------------
inline Var ignite{"ignite"}, alpha{"alpha"}, fuse_time{"fuse_time"}, fuse_p{"fuse_p"},
    trigger_button{"trigger_button"}, triggers_combo{"triggers_combo"}, was_in_off_state{"was_in_off_state"},
    ly_id{"ly_id"}, specialized_death_event{"specialized_death_event"}, blown{"blown"};

// ---- what they meet: the hit framework, the chain-reaction block, the bus -----------------
inline Var hit_flags{"hit_flags"}, get_on_hit_results_struct{"get_on_hit_results_struct"}, hit_fail{"hit_fail"},
    force_hit{"force_hit"}, skip_hit{"skip_hit"}, trigger{"trigger"}, GetBus{"GetBus"},
    GetSignalStatus{"GetSignalStatus"};

// ---- built-in variables --------------------------------------------------------------------
inline Var depth{"depth"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"},
    bbox_bottom{"bbox_bottom"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, layer_get_visible{"layer_get_visible"},
    ds_list_create{"ds_list_create"}, ds_list_destroy{"ds_list_destroy"}, ds_list_find_value{"ds_list_find_value"},
    collision_rectangle_list{"collision_rectangle_list"};

// The fuse of the wooden TNT: its animation speed grows by this much an
// update, and it blows once the speed passes 1.
inline constexpr double kWoodFuseStep = 0.02;
// Updates at 60 a second: the triggered TNT's fuse is given in seconds.
inline constexpr double kUpdatesPerSecond = 60;
// Past this frame the TNT shows its warning frames and ticks.
inline constexpr double kWarningFrame = 2;
// The blast: a pause, and a shake of this length and strength.
inline constexpr double kBlastPause = 8, kShakeTime = 8, kShakeMagnitude = 20;

// The blast's reach: every chain-reaction block whose box meets the TNT's
// box widened by one pixel on each side is lit through its trigger, in its
// own scope, nearest first; keep_updating also turns on its updates off
// camera first. Both TNT blocks share it; in obj_tnt_blast.cpp.
void LightTouchingChainBlocks(bool keep_updating);

// Unlit and at rest: no fuse, frame 0, full scale and opacity. Both
// blocks' Create and initialize callback; in obj_tnt_blast.cpp.
void PutOut();

} // namespace game::level::tnt
