// InputDeviceGetRebinding(device): the device's rebinding capture (a struct,
// true in a condition) while one runs on it; otherwise false.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetRebinding(Args args)
{
    const Value st = statics([](const Value& s) { s[_rebindingMap] = __InputSystem()[__rebindingMap]; });
    const Value device = args[0];
    line(1);
    if (ds_map_exists(st[_rebindingMap], device)) return ds_map_find_value(st[_rebindingMap], device);
    return false;
}

} // namespace game
