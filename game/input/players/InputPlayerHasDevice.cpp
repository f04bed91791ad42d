// InputPlayerHasDevice([playerIndex]): whether the player has a device.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerHasDevice(Args args)
{
    line(1);
    return InputPlayerGetDevice(args[0]) != INPUT_DEVICE_NONE;
}

} // namespace game
