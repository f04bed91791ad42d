// InputDeviceEnumerate([includeGeneric]): the connected gamepads (ascending
// with Steam Input, descending without), then keyboard and mouse, then the
// generic device when asked for; in the function's own array, emptied and
// refilled at every call.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceEnumerate(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_array] = Array();
    });
    const Value devices = st[_array];
    line(1);
    array_resize(devices, 0);
    const int count = floor(gamepad_get_device_count()).Int();
    line(2);
    if (st[_system][__usingSteamworks]) {
        for (int i = 0; i < count; ++i) {
            if (InputDeviceIsConnected(i)) array_push(devices, i);
        }
    } else {
        for (int i = count - 1; i >= 0; --i) {
            if (InputDeviceIsConnected(i)) array_push(devices, i);
        }
    }
    line(3);
    array_push(devices, INPUT_DEVICE_KEYBOARD_MOUSE);
    if (args.opt(0, false).Truth()) array_push(devices, INPUT_DEVICE_GENERIC);
    return devices;
}

} // namespace game
