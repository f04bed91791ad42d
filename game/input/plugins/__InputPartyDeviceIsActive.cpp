// __InputPartyDeviceIsActive(device): whether the device shows new activity
// this frame as the party counts it: a gamepad's input, or a key (the mouse
// does not count); nothing while the game has no focus.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputPartyDeviceIsActive(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value device = args[0];
    line(1);
    if (!st[_system][__windowFocus]) return false;
    if (device >= 0) return __InputGetGamepadActive(device);
    line(2);
    if (device == INPUT_DEVICE_KEYBOARD_MOUSE) return !is_undefined(__InputGetKeyboardOutput());
    return false;
}

} // namespace game
