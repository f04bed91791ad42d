// InputPlayerGetGhost([playerIndex]): whether the player is a ghost.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetGhost(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(0, 0)][__ghost];
}

} // namespace game
