// InputDeviceGetGamepadValue(device, constant): the raw value of one input
// of a connected pad, through the pad's read array; 0 without focus or pad.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetGamepadValue(Args args)
{
    const Value device = args[0];
    const Value constant = args[1];
    line(1);
    if (device < 0) return 0;
    if (!InputGameHasFocus()) return 0;
    if (!InputDeviceIsConnected(device)) return 0;
    if (!gamepad_is_connected(device)) return 0;
    line(2);
    const Value reader = array_get(__InputGamepadGetReadArray(device), constant - INPUT_GAMEPAD_FIRST);
    return reader(device, constant);
}

} // namespace game
