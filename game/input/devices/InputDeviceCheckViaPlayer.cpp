// InputDeviceCheckViaPlayer(device, verb, [playerIndex]): whether one of the
// verb's bindings, as the player has them, is active on the device right now,
// read from the device itself (a gamepad against the player's lower stick
// thresholds), not from the player's verb states.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

// Looks up the verb's bindings in the player's gamepad or keyboard-and-mouse table, chosen by the
// device value, and polls the hardware for each until one is active. The player supplies only
// bindings and thresholds, so the device need not be the one that player holds.
Value Script_InputDeviceCheckViaPlayer(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value device = args[0];
    const Value verb = args[1];
    const Value playerIndex = args.opt(2, 0);
    line(1);
    if (!InputGameHasFocus()) return false;
    const Value player = st[_playerArray][playerIndex];

    if (device >= 0) {
        line(2);
        // Index 0 is the left stick's lower threshold, index 1 the right stick's.
        const Value left = player[__thresholdMinArray][0];
        const Value right = player[__thresholdMinArray][1];
        const Value readArray = __InputGamepadGetReadArray(device);
        const Value bindings = player[__gamepadBindingArray][verb];
        const int slots = array_length(bindings).Int();
        for (int i = 0; i < slots; ++i) {
            line(3);
            const Value binding = bindings[i];
            // An empty slot may sit before a filled one, so the scan skips it instead of stopping.
            if (is_undefined(binding)) continue;
            const Value code = abs(binding);
            // The read array starts at INPUT_GAMEPAD_FIRST, hence the offset. A negative binding
            // means the axis pushed the negative way: a reading of -0.6 times sign -1 gives 0.6,
            // while +0.6 gives -0.6 and fails the tests below.
            const Value value = readArray[code - INPUT_GAMEPAD_FIRST](device, code) * sign(binding);
            bool active;
            if (code == INPUT_GAMEPAD_TRIGGER_L || code == INPUT_GAMEPAD_TRIGGER_R) {
                active = value > 0.05;
            } else if (code == INPUT_GAMEPAD_AXIS_LH || code == INPUT_GAMEPAD_AXIS_LV) {
                // The comparison is strict, so a stick resting exactly on its threshold is not
                // active.
                active = value > left;
            } else if (code == INPUT_GAMEPAD_AXIS_RH || code == INPUT_GAMEPAD_AXIS_RV) {
                active = value > right;
            } else {
                active = value > 0;
            }
            if (active) return true;
        }
        return false;
    }

    if (device == INPUT_DEVICE_KEYBOARD_MOUSE) {
        line(4);
        const Value bindings = player[__kbmBindingArray][verb];
        const int slots = array_length(bindings).Int();
        for (int i = 0; i < slots; ++i) {
            line(5);
            const Value binding = bindings[i];
            if (is_undefined(binding)) continue;
            bool active;
            // Values 1 to 5 are mouse buttons and must be picked out before the keyboard fallback,
            // which takes any other number as a key.
            if (binding == 1 || binding == 2 || binding == 3 || binding == 4 || binding == 5) {
                active = mouse_check_button(binding).Truth();
            } else if (binding == INPUT_MOUSE_WHEEL_UP) {
                active = mouse_wheel_up().Truth();
            } else if (binding == INPUT_MOUSE_WHEEL_DOWN) {
                active = mouse_wheel_down().Truth();
            } else {
                active = keyboard_check(binding).Truth();
            }
            if (active) return true;
        }
        return false;
    }
    // Other negative device values, such as touch or generic, have no bindings to poll here.
    return false;
}

} // namespace game
