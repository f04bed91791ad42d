// InputPlayerGetStatus(playerIndex): the player's connection status (the index has no
// default).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetStatus(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args[0]][__status];
}

} // namespace game
