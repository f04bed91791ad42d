#pragma once
// The names the pigeon coop's, the pigeon general's and the egg bomb's
// sources share: their own variables, the members they reach on each other
// and on the pigeons, and the built-ins they call beyond the enemy parent's.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::pigeon {

using namespace enemies;

// ---- the coop --------------------------------------------------------------------------------
inline Var reload_time{"reload_time"}, max_shots{"max_shots"}, current_shots{"current_shots"}, target_x{"target_x"},
    target_y{"target_y"}, cooldown{"cooldown"}, shot_cooldown_max{"shot_cooldown_max"},
    charge_percent{"charge_percent"}, needs_reload{"needs_reload"}, pigeons{"pigeons"}, offsets{"offsets"},
    fire_shot{"fire_shot"}, fire_all{"fire_all"}, idle_state{"idle_state"}, await_reload_state{"await_reload_state"},
    reload_state{"reload_state"};

// ---- members of the pigeons ------------------------------------------------------------------
inline Var FireAtTarget{"FireAtTarget"};

// ---- the general -----------------------------------------------------------------------------
inline Var roosts{"roosts"}, roost_count{"roost_count"}, roost_at{"roost_at"}, egg{"egg"}, egg_lay_x{"egg_lay_x"},
    egg_lay_y{"egg_lay_y"}, target_y_pos{"target_y_pos"}, await_player{"await_player"},
    roost_liftoff_state{"roost_liftoff_state"}, pick_action_state{"pick_action_state"},
    roost_at_pigeonnier_state{"roost_at_pigeonnier_state"}, make_egg_state{"make_egg_state"},
    drop_egg_state{"drop_egg_state"}, fire_at_target{"fire_at_target"}, fire_at_point{"fire_at_point"},
    x_off{"x_off"}, y_off{"y_off"};

// ---- the egg bomb ----------------------------------------------------------------------------
inline Var owner{"owner"}, xoff{"xoff"}, yoff{"yoff"}, awaiting_state{"awaiting_state"},
    falling_state{"falling_state"}, drop{"drop"}, collide_y{"collide_y"};

// ---- members of the hit results --------------------------------------------------------------
inline Var should_combo{"should_combo"};

// ---- built-in variables ----------------------------------------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, current_time{"current_time"};

// ---- built-ins -------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, collision_circle{"collision_circle"},
    collision_rectangle{"collision_rectangle"}, array_shuffle_ext{"array_shuffle_ext"}, choose{"choose"},
    random_of{"random"}, irandom_range{"irandom_range"}, cos_of{"cos"};

} // namespace game::enemies::pigeon
