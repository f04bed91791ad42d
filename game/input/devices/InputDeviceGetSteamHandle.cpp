// InputDeviceGetSteamHandle(device): a connected pad's Steam Input handle, or undefined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetSteamHandle(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value device = args[0];
    line(1);
    if (device < 0 || !InputDeviceIsConnected(device)) return undefined;
    return ReadPath(st, {_gamepadArray, at(device), __steamHandle});
}

} // namespace game
