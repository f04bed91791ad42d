// InputDeviceGetGamepadType(device): a connected pad's gamepad type; 0 for
// anything else.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetGamepadType(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value device = args[0];
    line(1);
    if (device < 0 || !InputDeviceIsConnected(device)) return 0;
    return st[_gamepadArray][device][__type];
}

} // namespace game
