// InputDeviceStopAllRebinding(): ends the capture of every device
// InputDeviceEnumerate lists, consuming each one's player's verbs.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceStopAllRebinding(Args)
{
    line(1);
    const Value devices = InputDeviceEnumerate(false);
    const int count = array_length(devices).Int();
    for (int i = 0; i < count; ++i) {
        line(2);
        InputDeviceSetRebinding(devices[i], false);
    }
    return undefined;
}

} // namespace game
