#pragma once
// The names the master gator's arena pieces share: the path indicator, the
// trash spawner, the trashbag and the boss geyser; their variables, the
// members they reach and the built-ins they call, declared once here on
// top of the enemies' and the updating objects' names.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::gator_arena {

using namespace enemies;

// ---- the path indicator -------------------------------------------------------------------
inline Var next_in_chain{"next_in_chain"}, target_scale{"target_scale"}, target_x{"target_x"},
    target_y{"target_y"}, approach_speed{"approach_speed"}, is_enabled{"is_enabled"}, finished{"finished"},
    Start{"Start"}, mymaroon{"mymaroon"};

// ---- the trash spawner --------------------------------------------------------------------
inline Var SignalBus{"SignalBus"}, TriggerBus{"TriggerBus"}, cooldown_time{"cooldown_time"},
    cooldown_period{"cooldown_period"}, Spawn{"Spawn"}, UID{"UID"};

// ---- the trashbag -------------------------------------------------------------------------
inline Var turn_dir{"turn_dir"}, water_timer{"water_timer"}, bounce_time{"bounce_time"},
    falling_state{"falling_state"}, in_liquid_state{"in_liquid_state"}, float_state{"float_state"},
    thrown_state{"thrown_state"}, SetThrown{"SetThrown"}, parent_on_hit{"parent_on_hit"};
// The members of a bounce's contact record.
inline Var collide_x{"collide_x"}, collide_y{"collide_y"};

// ---- the signal system --------------------------------------------------------------------
inline Var AddBus{"AddBus"}, AddSignalType{"AddSignalType"}, GetSignalStatus{"GetSignalStatus"},
    ThatMatch{"ThatMatch"}, NullBus{"NullBus"};

// ---- built-in variables -------------------------------------------------------------------
inline Var image_index{"image_index"};

// ---- built-ins ----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, point_distance{"point_distance"}, choose{"choose"},
    dcos{"dcos"}, get_timer{"get_timer"},
    draw_sprite_ext{"draw_sprite_ext"}, gpu_get_stencil_enable{"gpu_get_stencil_enable"},
    gpu_set_stencil_enable{"gpu_set_stencil_enable"}, gpu_set_stencil_ref{"gpu_set_stencil_ref"},
    gpu_set_stencil_pass{"gpu_set_stencil_pass"}, gpu_set_stencil_fail{"gpu_set_stencil_fail"},
    gpu_set_stencil_func{"gpu_set_stencil_func"}, gpu_set_colourwriteenable{"gpu_set_colourwriteenable"};

} // namespace game::enemies::gator_arena
