// InputPlayerUsingGamepad([playerIndex]): whether the player's device is a gamepad.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerUsingGamepad(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return InputDeviceIsGamepad(ReadPath(st, {_playerArray, at(args.opt(0, 0)), __device}));
}

} // namespace game
