// InputDeviceGetNewActivity(): the first device no player holds that shows
// activity this frame; no device when there is none.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetNewActivity(Args)
{
    line(1);
    const Value devices = InputDeviceEnumerate(false);
    const int count = array_length(devices).Int();
    for (int i = 0; i < count; ++i) {
        line(2);
        const Value device = devices[i];
        if (InputDeviceIsAvailable(device) && InputDeviceIsActive(device)) return device;
    }
    return INPUT_DEVICE_NONE;
}

} // namespace game
