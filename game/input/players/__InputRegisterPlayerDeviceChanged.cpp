// __InputRegisterPlayerDeviceChanged(): the library's PLAYER_DEVICE_CHANGED
// callback, which makes a player's device change: the device leaves its
// other holder, the old one is let go, a rebinding capture on the new one
// ends and the device map records the new holder.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_player_device_changed {
constexpr const Script& DeviceChanged = anon_40_1_40_qvl_Script___InputRegisterPlayerDeviceChanged;
} // namespace register_player_device_changed

Value Script___InputRegisterPlayerDeviceChanged(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::PLAYER_DEVICE_CHANGED, 0,
                                          method(self, register_player_device_changed::DeviceChanged));
    return undefined;
}

// (player index, old device, new device), bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputRegisterPlayerDeviceChanged(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_deviceMap] = self[__deviceMap];
        s[_virtualButtonArray] = self[__virtualButtonArray];
    });
    const Value playerIndex = args[0];
    const Value oldDevice = args[1];
    const Value newDevice = args[2];
    const Value deviceMap = st[_deviceMap];
    const bool mapped = newDevice != INPUT_DEVICE_NONE && newDevice != INPUT_DEVICE_GENERIC;

    with(st[_playerArray][playerIndex], [&] {
        line(1);
        if (mapped) {
            const Value holder = ds_map_find_value(deviceMap, newDevice);
            if (!is_undefined(holder)) {
                const Value previousHolder = st[_playerArray][holder];
                previousHolder[__device] = INPUT_DEVICE_NONE;
                previousHolder[__UpdateStatus]();
            }
        }

        line(2);
        if (oldDevice == INPUT_DEVICE_NONE) {
            __lastInputTime = current_time;
        } else {
            if (oldDevice == INPUT_DEVICE_TOUCH) {
                const Value buttons = st[_virtualButtonArray];
                const int count = array_length(buttons).Int();
                for (int i = 0; i < count; ++i) buttons[i][__ClearState]();
            }
            ds_map_delete(deviceMap, oldDevice);
        }

        line(3);
        __device = newDevice;
        line(4);
        self[__UpdateStatus]();
        line(5);
        InputDeviceSetRebinding(__device, false, undefined, undefined, undefined);
        line(6);
        if (mapped) ds_map_set(deviceMap, newDevice, playerIndex);
    });
    return undefined;
}

} // namespace game
