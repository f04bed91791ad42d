#pragma once
// The names the homing pigeon's sources share (the missile, its update
// runner and the lock-on marker that guides it): their own variables and
// the built-ins they call beyond the enemy parent's, declared once here.

#include "game/enemies/AirEnemyNames.h"

namespace game::enemies::missile {

using namespace air;

// ---- the missile's configuration and state ---------------------------------------------------
inline Var missile_target{"missile_target"}, x_targ{"x_targ"}, y_targ{"y_targ"}, r_offset{"r_offset"},
    spawn_fired{"spawn_fired"}, launch_timr{"launch_timr"}, pull{"pull"}, squab_fr{"squab_fr"},
    pull_types{"pull_types"}, missile_sprite{"missile_sprite"}, respawn_sprite{"respawn_sprite"},
    pull_list{"pull_list"};

// ---- the missile's methods ---------------------------------------------------------------------
inline Var pull_find{"pull_find"}, respawn_cb{"respawn_cb"}, idle_state{"idle_state"}, off_room{"off_room"},
    dying_special_state{"dying_special_state"}, FireAtTarget{"FireAtTarget"}, seek_and_destroy{"seek_and_destroy"},
    droppin_loads{"droppin_loads"}, steer_n_move{"steer_n_move"}, explode{"explode"};

// ---- the lock-on marker -------------------------------------------------------------------------
inline Var squab{"squab"}, hit_tumbo{"hit_tumbo"}, cycles{"cycles"};

// ---- members of the result structs ----------------------------------------------------------
inline Var should_combo{"should_combo"};

// ---- built-in variables -----------------------------------------------------------------------
inline Var speed{"speed"}, image_index{"image_index"};

// ---- built-ins -------------------------------------------------------------------------------
inline Builtin angle_difference{"angle_difference"}, distance_to_point{"distance_to_point"},
    point_distance{"point_distance"}, asset_get_index{"asset_get_index"};

} // namespace game::enemies::missile
