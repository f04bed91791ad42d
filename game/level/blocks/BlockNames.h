#pragma once
// The names the bounce block's and the action block's sources share: their
// fields and methods, the player's fields they read and write, and the
// built-ins they call, declared once here on top of the updating objects'
// names.

#include "game/core/UpdateNames.h"

namespace game::level::blocks {

using namespace core::update;

// ---- the bounce block's fields and methods -----------------------------------------------
inline Var period{"period"}, warn{"warn"}, min_spd{"min_spd"}, lock{"lock"}, art{"art"}, shape{"shape"},
    turn{"turn"}, art_wedge{"art_wedge"}, fly{"fly"}, offset{"offset"}, wedge{"wedge"}, spring_spd{"spring_spd"},
    start_angle{"start_angle"}, cool{"cool"}, flash{"flash"}, reset{"reset"}, face{"face"}, bat{"bat"},
    tick{"tick"};

// ---- the action block's fields -----------------------------------------------------------
// (its `loaded` is the game manager's name, shared)
inline Var paid_out{"paid_out"}, respawn_timer{"respawn_timer"},
    respawn_timer_max{"respawn_timer_max"}, alpha{"alpha"}, respawn_stress{"respawn_stress"},
    max_respawn_stress{"max_respawn_stress"}, team{"team"}, owner{"owner"}, spawned{"spawned"};

// ---- the player's fields -------------------------------------------------------------------
inline Var is_swole{"is_swole"}, floating{"floating"};

// ---- built-in variables --------------------------------------------------------------------
inline Var image_speed{"image_speed"}, mask_index{"mask_index"}, bbox_left{"bbox_left"}, bbox_right{"bbox_right"},
    bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"}, depth{"depth"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, sqrt{"sqrt"}, round{"round"}, sin{"sin"},
    lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"}, point_direction{"point_direction"},
    point_distance{"point_distance"}, angle_difference{"angle_difference"}, place_meeting{"place_meeting"},
    sprite_get_width{"sprite_get_width"}, draw_sprite_ext{"draw_sprite_ext"}, gpu_set_fog{"gpu_set_fog"},
    instance_place{"instance_place"}, instance_place_list{"instance_place_list"},
    collision_circle_list{"collision_circle_list"}, ds_list_create{"ds_list_create"},
    ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"}, choose{"choose"};

} // namespace game::level::blocks
