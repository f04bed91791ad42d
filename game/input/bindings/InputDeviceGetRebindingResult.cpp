// InputDeviceGetRebindingResult(device): the binding the device's capture
// took last (undefined until it takes one); undefined without a capture.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetRebindingResult(Args args)
{
    const Value st = statics([](const Value& s) { s[_rebindingMap] = __InputSystem()[__rebindingMap]; });
    const Value device = args[0];
    line(1);
    if (!ds_map_exists(st[_rebindingMap], device)) return undefined;
    return ds_map_find_value(st[_rebindingMap], device)[__rebindingResult];
}

} // namespace game
