// InputDeviceIsGamepad(device): whether the device value is a gamepad index (0 or more).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceIsGamepad(Args args)
{
    return args[0] >= 0;
}

} // namespace game
