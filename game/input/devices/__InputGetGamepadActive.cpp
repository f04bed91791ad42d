// __InputGetGamepadActive(gamepadIndex): whether the gamepad shows activity
// this frame: a stick crossing 0.25 outward, a trigger beyond 0.05, or any
// other input held.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

// Refuses a negative index, an unfocused game or an unconnected pad first, then walks the inputs
// in constant order and stops at the first sign of activity. Sticks are judged from the pad's two
// stored value arrays, triggers and other inputs by calls through its read array.
Value Script___InputGetGamepadActive(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value index = args[0];
    line(1);
    if (!(index >= 0)) return false;
    if (!InputGameHasFocus()) return false;
    if (!InputDeviceIsConnected(index)) return false;
    if (!gamepad_is_connected(index)) return false;

    line(2);
    const Value gamepad = st[_gamepadArray][index];
    const Value readArray = gamepad[__readArray];
    const Value previous = gamepad[__prevValueArray];
    const Value current = gamepad[__valueArray];
    for (int k = 0; k < INPUT_GAMEPAD_INPUT_COUNT; ++k) {
        const Value constant = INPUT_GAMEPAD_FIRST + k;
        if (constant >= INPUT_GAMEPAD_AXIS_LH && constant <= INPUT_GAMEPAD_AXIS_RV) {
            const Value axis = constant - INPUT_GAMEPAD_AXIS_LH;
            // Only the crossing counts: 0.1 then 0.3 is activity, but 0.3 held on the next frame
            // is not, so a stick resting off centre stays quiet.
            if (abs(previous[axis]) <= 0.25 && abs(current[axis]) > 0.25) return true;
        } else if (constant == INPUT_GAMEPAD_TRIGGER_L || constant == INPUT_GAMEPAD_TRIGGER_R) {
            if (abs(readArray[k](index, constant)) > 0.05) return true;
        } else if (readArray[k](index, constant).Truth()) {
            return true;
        }
    }
    return false;
}

} // namespace game
