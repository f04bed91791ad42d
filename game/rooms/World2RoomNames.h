#pragma once
// The names world 2's level rooms' creation code shares: the variables its
// statements assign. Declared once here, each one reference record.

#include "game/kit/Kit.h"

namespace game::rooms_w2 {

// Exits, parallax controls and patrolling critters.
inline const kit::Var next_room{"next_room"}, v_percent{"v_percent"}, h_percent{"h_percent"},
    bounds_left{"bounds_left"};
// Water blowers and the phwish's liquid.
inline const kit::Var tumbo_speed_incr{"tumbo_speed_incr"}, liquid_type{"liquid_type"};
// Cannons and the movers' travel.
inline const kit::Var movement_axis{"movement_axis"}, movement_type{"movement_type"}, distance{"distance"},
    period{"period"}, wait_period{"wait_period"}, rotation_amt{"rotation_amt"},
    rotations_per_period{"rotations_per_period"}, continuous_turn{"continuous_turn"},
    moves_both_ways{"moves_both_ways"}, signal_on_enter{"signal_on_enter"}, fire_speed{"fire_speed"},
    follow_spd{"follow_spd"}, trigger{"trigger"}, button_inst{"button_inst"},
    move_duration_seconds{"move_duration_seconds"};
// Camera shift zones.
inline const kit::Var view_direction{"view_direction"}, variable_follow{"variable_follow"},
    variable_x_offset{"variable_x_offset"}, variable_up_offset{"variable_up_offset"},
    variable_down_offset{"variable_down_offset"};
// Buttons and followers that stay on, geysers on triggers, steel regions.
inline const kit::Var on_time{"on_time"}, trigger_button{"trigger_button"}, enabled_on_press{"enabled_on_press"},
    time_to_max_pressure{"time_to_max_pressure"}, top_max_time{"top_max_time"}, is_steel{"is_steel"};

} // namespace game::rooms_w2
