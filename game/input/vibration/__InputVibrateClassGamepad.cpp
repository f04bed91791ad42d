// __InputVibrateClassGamepad(device): one connected gamepad's vibration:
// whether it can rumble (only the four XInput slots can), the calibration of
// its motors (Nintendo-style pads run at 0.4) and the speeds the players
// mixed for this frame. Its __Update sends them, or two zeros when nothing
// was mixed, the pad cannot rumble or the game has lost the focus.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace vibrate_class_gamepad {
constexpr const Script& Update = anon_40_1_40_qvl_Script___InputVibrateClassGamepad;
constexpr double kXInputSlots = 4;
constexpr double kNintendoCalibration = 0.4;
} // namespace vibrate_class_gamepad

Value Script___InputVibrateClassGamepad(Args args)
{
    using namespace vibrate_class_gamepad;
    statics([](const Value& s) { s[__Update] = method(undefined, Update); });
    line(1);
    __device = args[0];
    __supported = false;
    __vibrating = false;
    __left = 0;
    __right = 0;
    __calibrationStrength = 1;

    line(2);
    if (__device < kXInputSlots) {
        __supported = true;
        const Value type = InputDeviceGetGamepadType(__device);
        if (type == INPUT_GAMEPAD_TYPE::SWITCH || type == INPUT_GAMEPAD_TYPE::JOYCON_LEFT ||
            type == INPUT_GAMEPAD_TYPE::JOYCON_RIGHT) {
            __calibrationStrength = kNintendoCalibration;
        }
        line(3);
        InputVibrateDirect(__device, 0, 0);
    }
    return undefined;
}

// __Update(): this frame's output.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassGamepad(Args)
{
    line(1);
    if (InputGameHasFocus() && __supported && __vibrating) {
        InputVibrateDirect(__device, __calibrationStrength * __left, __calibrationStrength * __right);
        __vibrating = false;
    } else {
        InputVibrateDirect(__device, 0, 0);
    }
    return undefined;
}

} // namespace game
