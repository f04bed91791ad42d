// InputX(cluster, [playerIndex]): the player's x of the cluster, -1 to 1, right positive.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputX(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(1, 0)][__clusterXArray][args[0]];
}

} // namespace game
