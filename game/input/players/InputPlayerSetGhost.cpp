// InputPlayerSetGhost(ghost, [playerIndex]): stores the flag as given; a ghost counts as
// connected whatever its device and collects nothing.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerSetGhost(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    st[_playerArray][args.opt(1, 0)][__ghost] = args[0];
    return undefined;
}

} // namespace game
