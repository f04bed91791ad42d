// InputDeviceGetAnyGamepadConnected(): whether some slot holds a connected pad.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetAnyGamepadConnected(Args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const int count = array_length(st[_gamepadArray]).Int();
    for (int i = 0; i < count; ++i) {
        line(1);
        if (InputDeviceIsConnected(i)) return true;
    }
    return false;
}

} // namespace game
