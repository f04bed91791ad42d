// InputPlayerSetBlocked(blocked, [playerIndex]): stores the flag as given.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerSetBlocked(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    st[_playerArray][args.opt(1, 0)][__blocked] = args[0];
    return undefined;
}

} // namespace game
