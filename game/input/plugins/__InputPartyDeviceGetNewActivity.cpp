// __InputPartyDeviceGetNewActivity(ignoreVerb, playerIndex): the first free
// device with new activity on which the ignored verb, through the player's
// bindings, is not active; no device when there is none.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputPartyDeviceGetNewActivity(Args args)
{
    const Value ignoreVerb = args[0];
    const Value playerIndex = args[1];
    line(1);
    const Value devices = InputDeviceEnumerate(false);
    const int count = array_length(devices).Int();
    for (int i = 0; i < count; ++i) {
        line(2);
        const Value device = devices[i];
        // Without a leave verb there is nothing to ignore.
        if (InputDeviceIsAvailable(device) && __InputPartyDeviceIsActive(device) &&
            (is_undefined(ignoreVerb) || !InputDeviceCheckViaPlayer(device, ignoreVerb, playerIndex))) {
            return device;
        }
    }
    return INPUT_DEVICE_NONE;
}

} // namespace game
