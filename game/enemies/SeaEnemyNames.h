#pragma once
// The names the sea and sky hunters' sources share (the seagull, the chase
// shark, the dashing skeeto and the jumping fish): their own variables and
// the built-ins they call beyond the enemy parent's, declared once here.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::sea {

using namespace enemies;

// ---- built-in variables and the contact result's members ---------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"}, collide_x{"collide_x"},
    collide_y{"collide_y"};

// ---- the seagull --------------------------------------------------------------------------------
inline Var scan_dist{"scan_dist"}, target_y{"target_y"}, ini_sprite_speed{"ini_sprite_speed"},
    fly_speed{"fly_speed"}, dive_speed_start{"dive_speed_start"}, dive_speed{"dive_speed"},
    dive_speed_end{"dive_speed_end"}, fly_state{"fly_state"}, pre_dive_state{"pre_dive_state"},
    dive_state{"dive_state"}, lunge_state{"lunge_state"}, return_to_start_height{"return_to_start_height"};

// ---- the skeeto ---------------------------------------------------------------------------------
inline Var standard_fly{"standard_fly"}, dash_state{"dash_state"};

// ---- the jumping fish ---------------------------------------------------------------------------
inline Var should_ignore_owp{"should_ignore_owp"}, liquid_type{"liquid_type"}, can_jump{"can_jump"},
    enter_from_below{"enter_from_below"}, pulse_spd{"pulse_spd"}, min_spd{"min_spd"}, wag_count{"wag_count"},
    water_inst{"water_inst"}, max_ang{"max_ang"}, oscillation_dir{"oscillation_dir"},
    oscillation_max_spd{"oscillation_max_spd"}, oscillation_spd{"oscillation_spd"}, tell_t{"tell_t"},
    tell_x{"tell_x"}, state_swim{"state_swim"}, state_prejump{"state_prejump"}, state_jump{"state_jump"},
    liquid{"liquid"}, geyser_spawned{"geyser_spawned"};

// ---- built-ins ----------------------------------------------------------------------------------
inline Builtin collision_rectangle{"collision_rectangle"}, distance_to_point{"distance_to_point"},
    random_range{"random_range"}, floor_of{"floor"}, frac{"frac"}, round_of{"round"},
    draw_sprite_ext{"draw_sprite_ext"}, event_inherited{"event_inherited"};
inline GlobalVar view_camera{"view_camera"};

} // namespace game::enemies::sea
