// InputPlayerGetGamepadType([playerIndex]): the gamepad type of the player's device, 0
// when it is no connected gamepad.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetGamepadType(Args args)
{
    line(1);
    return InputDeviceGetGamepadType(InputPlayerGetDevice(args[0]));
}

} // namespace game
