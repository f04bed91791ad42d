// InputDeviceGetPlayer(device): the index of the player holding the device, or undefined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetPlayer(Args args)
{
    const Value st = statics([](const Value& s) { s[_deviceMap] = __InputSystem()[__deviceMap]; });
    line(1);
    return ds_map_find_value(st[_deviceMap], args[0]);
}

} // namespace game
