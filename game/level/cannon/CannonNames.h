#pragma once
// The names the cannon's sources share: its variable definitions, the
// members of its launch cycle and of its travel and aiming, and the
// built-ins they call, declared once here on top of the player's and the
// ground pound's names (the cannon writes the player's flight start).

#include "game/core/player_states/PoundDashNames.h"

namespace game::level::cannon {

using namespace core::player_pound_dash;
using core::movement::point_direction;
using core::hits::event_inherited;

// ---- variable definitions ------------------------------------------------------------------
inline Var fire_speed{"fire_speed"}, movement_axis{"movement_axis"}, movement_type{"movement_type"},
    distance{"distance"}, period{"period"}, wait_period{"wait_period"},
    rotations_per_period{"rotations_per_period"}, rotation_amt{"rotation_amt"},
    continuous_turn{"continuous_turn"}, button_inst{"button_inst"}, trigger{"trigger"},
    signal_on_enter{"signal_on_enter"}, moves_both_ways{"moves_both_ways"};

// ---- the launch cycle ------------------------------------------------------------------------
inline Var poof_t{"poof_t"}, mouth_offset{"mouth_offset"}, fire_ze_cannons{"fire_ze_cannons"},
    main_update{"main_update"};

// ---- travel and aiming -----------------------------------------------------------------------
inline Var starting_angle{"starting_angle"}, working_angle{"working_angle"}, rotation_percent{"rotation_percent"},
    turn_amt{"turn_amt"}, ending_x{"ending_x"}, ending_y{"ending_y"}, percent{"percent"}, mv_curves{"mv_curves"},
    curve_x{"curve_x"}, curve_y{"curve_y"}, cannon_rot{"cannon_rot"}, rfactor{"rfactor"},
    next_state{"next_state"}, wait_timer{"wait_timer"}, move_func{"move_func"}, out_state{"out_state"},
    in_state{"in_state"}, await_state{"await_state"};
// The cannon's own guards against data it cannot travel with: a cannon that
// stays where it was placed, and a button whose missing bus was reported.
inline Var stays_put{"stays_put"}, button_bus_reported{"button_bus_reported"};

// ---- the signal system -----------------------------------------------------------------------
inline Var SignalBus{"SignalBus"}, AddBus{"AddBus"}, GetBus{"GetBus"}, AddSignalType{"AddSignalType"},
    GetSignalStatus{"GetSignalStatus"}, NullBus{"NullBus"};

// ---- built-in variables ----------------------------------------------------------------------
inline Var sprite_xoffset{"sprite_xoffset"};

// ---- built-ins -------------------------------------------------------------------------------
inline Builtin sprite_get_speed{"sprite_get_speed"}, sprite_get_number{"sprite_get_number"},
    game_get_speed{"game_get_speed"}, animcurve_get{"animcurve_get"},
    animcurve_get_channel{"animcurve_get_channel"}, animcurve_channel_evaluate{"animcurve_channel_evaluate"},
    draw_sprite_ext{"draw_sprite_ext"};

} // namespace game::level::cannon
