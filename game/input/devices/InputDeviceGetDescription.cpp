// InputDeviceGetDescription(device): the device as text: a connected pad's
// description, "gamepad <n>" for another gamepad index, or the name of the
// device kind.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetDescription(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value device = args[0];
    line(1);
    if (device >= 0) {
        if (InputDeviceIsConnected(device)) {
            const Value gamepad = st[_gamepadArray][device];
            if (is_struct(gamepad) && !gamepad[__blocked]) return gamepad[__description];
        }
        return "gamepad "_s + string(device);
    }
    if (device == INPUT_DEVICE_KEYBOARD_MOUSE) return "keyboard & mouse"_s;
    if (device == INPUT_DEVICE_TOUCH) return "touch"_s;
    if (device == INPUT_DEVICE_GENERIC) return "generic"_s;
    return "no device"_s;
}

} // namespace game
