// InputDeviceIsConnected(device): a gamepad whose slot holds an unblocked
// pad; keyboard and mouse and the generic device always; touch, no device
// and anything else never.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceIsConnected(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value device = args[0];
    line(1);
    if (device >= 0) {
        if (device >= array_length(st[_gamepadArray])) return false;
        const Value gamepad = ReadPath(st, {_gamepadArray, at(device)});
        return is_struct(gamepad) && !gamepad[__blocked];
    }
    if (device == INPUT_DEVICE_KEYBOARD_MOUSE) return true;
    if (device == INPUT_DEVICE_TOUCH) return false;
    if (device == INPUT_DEVICE_GENERIC) return true;
    return false;
}

} // namespace game
