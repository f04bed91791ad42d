// InputDeviceGetNewActivityOnVerb(verb, [playerIndex]): the first device no
// player holds on which the verb, as the player has it bound, is active now;
// no device when there is none.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetNewActivityOnVerb(Args args)
{
    const Value verb = args[0];
    const Value playerIndex = args.opt(1, 0);
    line(1);
    const Value devices = InputDeviceEnumerate(false);
    const int count = array_length(devices).Int();
    for (int i = 0; i < count; ++i) {
        line(2);
        const Value device = devices[i];
        if (InputDeviceIsAvailable(device) && InputDeviceCheckViaPlayer(device, verb, playerIndex)) return device;
    }
    return INPUT_DEVICE_NONE;
}

} // namespace game
