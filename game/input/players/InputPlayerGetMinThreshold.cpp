// InputPlayerGetMinThreshold(kind, [playerIndex]): the player's lower threshold of the kind.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetMinThreshold(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(1, 0)][__thresholdMinArray][args[0]];
}

} // namespace game
