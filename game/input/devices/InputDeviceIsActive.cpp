// InputDeviceIsActive(device): whether the device shows activity this frame:
// a gamepad by its inputs, keyboard and mouse by a key that counts or a
// fresh left click; touch and the generic device never. Nothing is active
// while the library has no window focus.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceIsActive(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value device = args[0];
    line(1);
    if (!st[_system][__windowFocus]) return false;
    if (device >= 0) return __InputGetGamepadActive(device);
    if (device == INPUT_DEVICE_KEYBOARD_MOUSE) {
        return !is_undefined(__InputGetKeyboardOutput()) || __InputGetMouseActive();
    }
    return false;
}

} // namespace game
