#pragma once
// The names the flying and carrying enemies' sources share (the hive fly,
// the crow, the carrier ant, the bumbler bee and its bucket, the boss
// fight's geyser): their own variables and the built-ins they call beyond
// the enemy parent's, declared once here.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::air {

using namespace enemies;

// ---- built-in variables and members read on others ------------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"},
    mask_index{"mask_index"}, hspeed{"hspeed"}, owner{"owner"}, SignalBus{"SignalBus"},
    GetSignalStatus{"GetSignalStatus"}, GetBus{"GetBus"}, on_death_callback{"on_death_callback"};

// ---- the hive fly ------------------------------------------------------------------------------
inline Var fly_timer{"fly_timer"};

// ---- the crow ----------------------------------------------------------------------------------
inline Var crowly_chase_objs{"crowly_chase_objs"}, following{"following"}, track_max{"track_max"},
    facing{"facing"}, knockback_spd_falloff{"knockback_spd_falloff"}, knockback_max{"knockback_max"},
    tracking_array{"tracking_array"}, hide_sprite{"hide_sprite"}, flying_sprite{"flying_sprite"},
    flying_vspd{"flying_vspd"}, flying_hspd{"flying_hspd"}, appr_spd{"appr_spd"}, flying_grav{"flying_grav"},
    xpos{"xpos"}, ypos{"ypos"};

// ---- the carrier ant ---------------------------------------------------------------------------
inline Var leash_dist{"leash_dist"}, idle_time{"idle_time"}, carrying_obj{"carrying_obj"}, ini_carry{"ini_carry"},
    carry_t{"carry_t"}, ini_x{"ini_x"}, ini_xscale{"ini_xscale"}, leash_x_max{"leash_x_max"}, target_x{"target_x"},
    state_idle{"state_idle"}, state_move{"state_move"}, parent_on_hit{"parent_on_hit"}, held{"held"};

// ---- the bee and its bucket --------------------------------------------------------------------
inline Var dropped_bucket_state{"dropped_bucket_state"}, time_to_max_pressure{"time_to_max_pressure"},
    top_max_time{"top_max_time"}, grow_speed{"grow_speed"}, shrink_speed{"shrink_speed"},
    pressure_build_up_state{"pressure_build_up_state"}, origin{"origin"}, bottom{"bottom"}, cap_top{"cap_top"};

// ---- built-ins ---------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, dcos{"dcos"}, dsin{"dsin"}, darctan2{"darctan2"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"},
    collision_circle_list{"collision_circle_list"}, collision_rectangle{"collision_rectangle"},
    array_create{"array_create"}, object_is_ancestor{"object_is_ancestor"}, point_direction{"point_direction"},
    game_get_speed{"game_get_speed"},
    frac{"frac"}, floor_of{"floor"};

} // namespace game::enemies::air
