// InputPlayerGetLastConnectedGamepadType([playerIndex]): the type of the gamepad the
// player used last (2, an Xbox pad, for a new player).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetLastConnectedGamepadType(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(0, 0)][__lastConnectedGamepadType];
}

} // namespace game
