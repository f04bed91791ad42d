// InputPlayerUsingGamepad([playerIndex]): whether the player's device is a gamepad.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerUsingGamepad(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value device = ReadPath(st, {_playerArray, at(args.opt(0, 0)), __device});
    // A number's test cannot raise an error, so it is made here, as
    // InputDeviceIsGamepad makes it; any other kind is asked of that function,
    // which names its own error.
    if (device.Kind() == KIND_NUMBER) [[likely]] return device >= 0;
    return InputDeviceIsGamepad(device);
}

} // namespace game
