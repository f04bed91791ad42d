// InputDeviceIsAvailable(device): whether no player holds the device; never
// for no device and touch, always for the generic device.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceIsAvailable(Args args)
{
    const Value st = statics([](const Value& s) { s[_deviceMap] = __InputSystem()[__deviceMap]; });
    const Value device = args[0];
    line(1);
    if (device == INPUT_DEVICE_NONE) return false;
    if (device == INPUT_DEVICE_TOUCH) return false;
    if (device == INPUT_DEVICE_GENERIC) return true;
    return !ds_map_exists(st[_deviceMap], device);
}

} // namespace game
