#pragma once
// The names the feedback plug-ins share (vibration, trigger effects, light
// colour and motion): the members of their system structs, records and
// events, the statics of their public functions, and the built-ins and Steam
// extension functions they call. The library's own names (InputNames.h) are
// used as they are; only what the feedback side adds is declared here.

#include "game/kit/Calls.h"
#include "game/kit/Variables.h"

namespace game::input_feedback {

// ---- vibration -----------------------------------------------------------------------------

// The system and its records.
inline const kit::Var __deviceArray{"__deviceArray"};
inline const kit::Var __strength{"__strength"};
inline const kit::Var __paused{"__paused"};
inline const kit::Var __eventArray{"__eventArray"};
inline const kit::Var __supported{"__supported"};
inline const kit::Var __vibrating{"__vibrating"};
inline const kit::Var __left{"__left"};
inline const kit::Var __right{"__right"};
inline const kit::Var __calibrationStrength{"__calibrationStrength"};

// The events.
inline const kit::Var __force{"__force"};
inline const kit::Var __outputLeft{"__outputLeft"};
inline const kit::Var __outputRight{"__outputRight"};
inline const kit::Var __duration{"__duration"};
inline const kit::Var __strengthLeft{"__strengthLeft"};
inline const kit::Var __strengthRight{"__strengthRight"};
inline const kit::Var __sustainLevel{"__sustainLevel"};
inline const kit::Var __pan{"__pan"};
inline const kit::Var __attack{"__attack"};
inline const kit::Var __decay{"__decay"};
inline const kit::Var __sustain{"__sustain"};
inline const kit::Var __release{"__release"};
inline const kit::Var __phase{"__phase"};
inline const kit::Var __timeInPhase{"__timeInPhase"};
inline const kit::Var __curve{"__curve"};
inline const kit::Var __repeats{"__repeats"};
inline const kit::Var channels{"channels"};

// ---- built-ins and the Steam extension ----------------------------------------------------

inline const kit::Builtin gamepad_set_vibration{"gamepad_set_vibration"};
inline const kit::Builtin array_foreach{"array_foreach"};
inline const kit::Builtin animcurve_exists{"animcurve_exists"};
inline const kit::Builtin animcurve_get{"animcurve_get"};
inline const kit::Builtin animcurve_get_channel{"animcurve_get_channel"};
inline const kit::Builtin animcurve_channel_evaluate{"animcurve_channel_evaluate"};
inline const kit::Builtin steam_input_trigger_vibration{"steam_input_trigger_vibration"};
inline const kit::Builtin steam_input_set_dualsense_trigger_effect{"steam_input_set_dualsense_trigger_effect"};
inline const kit::Builtin steam_input_set_led_color{"steam_input_set_led_color"};
inline const kit::Builtin steam_input_get_motion_data{"steam_input_get_motion_data"};

// Every player, for the functions that take it.
inline constexpr double INPUT_ALL_PLAYERS = -3;

// The pan split of a strength: the left motor's factor and the right one's.
inline double PanLeft(double pan)
{
    const double f = 1 - pan;
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}
inline double PanRight(double pan)
{
    const double f = 1 + pan;
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

} // namespace game::input_feedback
