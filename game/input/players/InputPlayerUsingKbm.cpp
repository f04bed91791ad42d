// InputPlayerUsingKbm([playerIndex]): whether the player is on keyboard and mouse.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerUsingKbm(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(0, 0)][__device] == INPUT_DEVICE_KEYBOARD_MOUSE;
}

} // namespace game
