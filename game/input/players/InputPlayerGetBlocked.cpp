// InputPlayerGetBlocked([playerIndex]): whether the player collects nothing.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetBlocked(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(0, 0)][__blocked];
}

} // namespace game
