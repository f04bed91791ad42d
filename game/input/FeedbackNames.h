#pragma once
// The names the feedback plug-ins share (vibration, trigger effects, light
// colour and motion): the members of their system structs, records and
// events, the statics of their public functions, and the built-ins and Steam
// extension functions they call. The library's own names (InputNames.h) are
// used as they are; only what the feedback side adds is declared here.

#include "game/input/InputConstants.h"
#include "game/kit/Calls.h"
#include "game/kit/DeviceBuiltins.h"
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

// ---- trigger effects -------------------------------------------------------------------------

// The effects' statics and parameter record.
inline const kit::Var __modeName{"__modeName"};
inline const kit::Var __mode{"__mode"};
inline const kit::Var __ApplyPS5{"__ApplyPS5"};
inline const kit::Var __SteamGetState{"__SteamGetState"};
inline const kit::Var __params{"__params"};

// The device and player handlers.
inline const kit::Var __Apply{"__Apply"};
inline const kit::Var __SetTriggerEffect{"__SetTriggerEffect"};
inline const kit::Var __SetPause{"__SetPause"};
inline const kit::Var __interceptedLeft{"__interceptedLeft"};
inline const kit::Var __interceptedRight{"__interceptedRight"};
inline const kit::Var __effectLeft{"__effectLeft"};
inline const kit::Var __effectRight{"__effectRight"};
inline const kit::Var _triggerModeMap{"_triggerModeMap"};
inline const kit::Var _steam_trigger_params{"_steam_trigger_params"};
inline const kit::Var _command_array{"_command_array"};

// The members of an effect's parameters and of the Steam extension's
// trigger command, whose names are the device's.
namespace trigger_param {
inline const kit::Var position{"position"};
inline const kit::Var strength{"strength"};
inline const kit::Var start_position{"start_position"};
inline const kit::Var end_position{"end_position"};
inline const kit::Var amplitude{"amplitude"};
inline const kit::Var frequency{"frequency"};
inline const kit::Var command{"command"};
inline const kit::Var trigger_mask{"trigger_mask"};
inline const kit::Var command_data{"command_data"};
inline const kit::Var mode{"mode"};
} // namespace trigger_param

namespace INPUT_TRIGGER_MODE {
inline constexpr input::EnumMember OFF{0};
inline constexpr input::EnumMember FEEDBACK{1};
inline constexpr input::EnumMember WEAPON{2};
inline constexpr input::EnumMember VIBRATION{3};
} // namespace INPUT_TRIGGER_MODE

namespace INPUT_TRIGGER_STATE {
inline constexpr input::EnumMember OFF{0};
inline constexpr input::EnumMember FEEDBACK_BELOW{1};
inline constexpr input::EnumMember FEEDBACK_REACHED{2};
inline constexpr input::EnumMember WEAPON_BEFORE_START{3};
inline constexpr input::EnumMember WEAPON_IN_RANGE{4};
inline constexpr input::EnumMember WEAPON_PAST_END{5};
inline constexpr input::EnumMember VIBRATION_BELOW{6};
inline constexpr input::EnumMember VIBRATION_REACHED{7};
} // namespace INPUT_TRIGGER_STATE

// The triggers, as the engine's gamepad input constants name them.
inline constexpr double gamepad_left_trigger = 32775;
inline constexpr double gamepad_right_trigger = 32776;

// ---- light colour ---------------------------------------------------------------------------

inline const kit::Var __color{"__color"};
inline const kit::Var __SetColor{"__SetColor"};
inline const kit::Var __SupportedByDevice{"__SupportedByDevice"};

// ---- motion -----------------------------------------------------------------------------------

inline const kit::Var __isCalibrated{"__isCalibrated"};
inline const kit::Var __hasData{"__hasData"};
inline const kit::Var __Clear{"__Clear"};
inline const kit::Var __Calibrate{"__Calibrate"};
inline const kit::Var quatCalibratedX{"quatCalibratedX"};
inline const kit::Var quatCalibratedY{"quatCalibratedY"};
inline const kit::Var quatCalibratedZ{"quatCalibratedZ"};
inline const kit::Var quatCalibratedW{"quatCalibratedW"};
inline const kit::Var accelerationX{"accelerationX"};
inline const kit::Var accelerationY{"accelerationY"};
inline const kit::Var accelerationZ{"accelerationZ"};
inline const kit::Var angularVelocityX{"angularVelocityX"};
inline const kit::Var angularVelocityY{"angularVelocityY"};
inline const kit::Var angularVelocityZ{"angularVelocityZ"};
inline const kit::Var quatDeviceX{"quatDeviceX"};
inline const kit::Var quatDeviceY{"quatDeviceY"};
inline const kit::Var quatDeviceZ{"quatDeviceZ"};
inline const kit::Var quatDeviceW{"quatDeviceW"};
inline const kit::Var quatRoll{"quatRoll"};
inline const kit::Var quatPitch{"quatPitch"};
inline const kit::Var quatYaw{"quatYaw"};
// The Steam extension's motion data.
inline const kit::Var pos_accel_x{"pos_accel_x"};
inline const kit::Var pos_accel_y{"pos_accel_y"};
inline const kit::Var pos_accel_z{"pos_accel_z"};
inline const kit::Var rot_quat_x{"rot_quat_x"};
inline const kit::Var rot_quat_y{"rot_quat_y"};
inline const kit::Var rot_quat_z{"rot_quat_z"};
inline const kit::Var rot_quat_w{"rot_quat_w"};

// ---- built-ins and the Steam extension ----------------------------------------------------

// Answered at once for numbers: every pad is sent its speeds every frame.
inline const kit::GamepadSetVibrationBuiltin gamepad_set_vibration;
inline const kit::Builtin array_foreach{"array_foreach"};
inline const kit::Builtin animcurve_exists{"animcurve_exists"};
inline const kit::Builtin animcurve_get{"animcurve_get"};
inline const kit::Builtin animcurve_get_channel{"animcurve_get_channel"};
inline const kit::Builtin animcurve_channel_evaluate{"animcurve_channel_evaluate"};
inline const kit::Builtin darcsin{"darcsin"};
inline const kit::Builtin darctan2{"darctan2"};
inline const kit::Builtin variable_struct_get_names{"variable_struct_get_names"};
inline const kit::Builtin ps5_gamepad_set_trigger_effect_off{"ps5_gamepad_set_trigger_effect_off"};
inline const kit::Builtin ps5_gamepad_set_trigger_effect_feedback{"ps5_gamepad_set_trigger_effect_feedback"};
inline const kit::Builtin ps5_gamepad_set_trigger_effect_weapon{"ps5_gamepad_set_trigger_effect_weapon"};
inline const kit::Builtin ps5_gamepad_set_trigger_effect_vibration{"ps5_gamepad_set_trigger_effect_vibration"};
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
