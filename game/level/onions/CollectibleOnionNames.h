#pragma once
// The names the signal-revealed onion, its helper, the bonus onion and the
// onion stack share: their fields and methods and the built-ins they call,
// declared once here on top of the plain onions' names.

#include "game/level/OnionNames.h"

namespace game::level::collect_onions {

using namespace level::onions;

// ---- the triggered onion's fields and methods ----------------------------------------------------
inline Var combo_granted{"combo_granted"}, hidden_state{"hidden_state"}, state_intro_poof{"state_intro_poof"},
    state_normal{"state_normal"}, frequency_base{"frequency_base"}, duration_max_seconds{"duration_max_seconds"},
    max_anim_duration{"max_anim_duration"}, duration{"duration"}, reveal_signal{"reveal_signal"},
    hide_signal{"hide_signal"}, curve_name{"curve_name"}, reveal_delay{"reveal_delay"},
    reveal_ispeed{"reveal_ispeed"}, signal_bus{"signal_bus"}, increases_combo{"increases_combo"},
    poof_inst{"poof_inst"}, dies_on_hidden{"dies_on_hidden"}, GetSignalStatus{"GetSignalStatus"};

// ---- the helper's ------------------------------------------------------------------------------
inline Var reveal_mode{"reveal_mode"}, source_x{"source_x"}, source_y{"source_y"}, dist_incr{"dist_incr"};

// ---- what the bonus onion reaches --------------------------------------------------------------
inline Var combo_multi{"combo_multi"}, AddMask{"AddMask"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin game_get_speed{"game_get_speed"}, sprite_get_speed{"sprite_get_speed"},
    animcurve_get_channel{"animcurve_get_channel"}, animcurve_channel_evaluate{"animcurve_channel_evaluate"},
    collision_circle{"collision_circle"}, instance_place_list{"instance_place_list"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_size{"ds_list_size"},
    ds_list_find_value{"ds_list_find_value"}, point_distance{"point_distance"},
    point_direction{"point_direction"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"};

} // namespace game::level::collect_onions
