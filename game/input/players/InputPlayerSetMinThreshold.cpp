// InputPlayerSetMinThreshold(kind, value, [playerIndex]): writes the player's
// lower thresholds; the value is stored as given.

#include "game/input/players/InputPlayerSetThreshold.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerSetMinThreshold(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value player = st[_playerArray][args.opt(2, 0)];
    SetPlayerThreshold(player[__thresholdMinArray], args[0], args[1]);
    return undefined;
}

} // namespace game
