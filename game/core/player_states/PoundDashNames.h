#pragma once
// The names the ground pound, the dash and the ground-pound landing share
// beyond the player's: the box edges and built-ins they probe with, and the
// variables they read on cannons, holes and autoholes. The player's, the
// actor's and the manager's names come from PlayerNames.h.

#include "game/core/HitNames.h"
#include "game/core/MovementNames.h"
#include "game/core/PlayerNames.h"
#include "game/fx/DebrisNames.h"

namespace game::core::player_pound_dash {

using namespace core::player;

// Built-in instance variables and built-ins the shared headers declare
// elsewhere.
using core::movement::bbox_bottom, core::movement::bbox_left, core::movement::bbox_right, core::movement::bbox_top,
    core::movement::direction, core::movement::yprevious;
using core::movement::collide_x, core::movement::collide_y;
using core::movement::instance_place, core::movement::lengthdir_x, core::movement::lengthdir_y,
    core::movement::place_meeting;
using core::hits::is_dead;
using core::floor;
using core::manager::static_get;

inline Var depth{"depth"};

// The dash's own flags, and what the dive reads on what it meets.
inline Var hit_dash{"hit_dash"}, pop_dash{"pop_dash"}, launching{"launching"}, enter_dir{"enter_dir"},
    entered{"entered"}, toggle_layer{"toggle_layer"};

// The tuning the dash and the cancel read when they run.
inline GlobalVar tune{"tune"};
inline Var gp_cancel{"gp_cancel"}, spawn_copter{"spawn_copter"};

inline Builtin instance_deactivate_layer{"instance_deactivate_layer"},
    instance_activate_layer{"instance_activate_layer"};

} // namespace game::core::player_pound_dash
