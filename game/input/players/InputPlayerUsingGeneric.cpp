// InputPlayerUsingGeneric([playerIndex]): whether the player is on the generic device.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerUsingGeneric(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(0, 0)][__device] == INPUT_DEVICE_GENERIC;
}

} // namespace game
