#pragma once
// The names the vine chomper's sources share (its base, its head, the head's
// states and the chain's links): their own variables, the members they
// reach on one another and the built-ins they call beyond the enemy
// parent's, declared once here.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::vinechomp {

using namespace enemies;

// ---- the base -------------------------------------------------------------------------------
inline Var normal_link_dist{"normal_link_dist"}, extra_link_dist{"extra_link_dist"}, links{"links"},
    link_count{"link_count"}, head{"head"}, base_state{"base_state"}, waitout_state{"waitout_state"},
    regrow_state{"regrow_state"};

// ---- the head -------------------------------------------------------------------------------
inline Var owning_base{"owning_base"}, lcount{"lcount"}, positions{"positions"}, aiming_at{"aiming_at"},
    aim_direction{"aim_direction"}, leash_range{"leash_range"}, extra_range{"extra_range"},
    bounce_dir{"bounce_dir"}, go_home{"go_home"}, anim_time{"anim_time"}, timer{"timer"},
    seek_cooldown{"seek_cooldown"}, move_chains_loose{"move_chains_loose"}, move_chains_taut{"move_chains_taut"},
    exceeds_max_range{"exceeds_max_range"}, parent_on_hit{"parent_on_hit"}, aim_diff{"aim_diff"},
    rot_direction{"rot_direction"}, chomp_x{"chomp_x"}, chomp_y{"chomp_y"}, chomp_x_spd{"chomp_x_spd"},
    chomp_y_spd{"chomp_y_spd"};

// ---- the links ------------------------------------------------------------------------------
inline Var link_idx{"link_idx"}, max_offset_dist{"max_offset_dist"}, to_x{"to_x"}, to_y{"to_y"},
    change_animation{"change_animation"}, set_position{"set_position"}, idle_state{"idle_state"},
    damage_state{"damage_state"}, xpos{"xpos"}, ypos{"ypos"};

// ---- built-in variables -----------------------------------------------------------------------
inline Var mouse_x{"mouse_x"}, mouse_y{"mouse_y"};

// ---- built-ins ----------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, point_distance{"point_distance"},
    point_direction{"point_direction"}, angle_difference{"angle_difference"},
    collision_circle{"collision_circle"}, choose{"choose"}, random_range{"random_range"}, sqrt_of{"sqrt"},
    array_create{"array_create"};

// The head's hitbox and hurtbox are on the enemies' side.
inline constexpr int64_t kEnemyTeam = 1;

// A record of where the head was, as the loose chain keeps them.
inline Value PositionRecord(const Value& px, const Value& py)
{
    return Struct({{xpos, px}, {ypos, py}});
}

} // namespace game::enemies::vinechomp
