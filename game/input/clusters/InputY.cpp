// InputY(cluster, [playerIndex]): the player's y of the cluster, -1 to 1, down positive.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputY(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return st[_playerArray][args.opt(1, 0)][__clusterYArray][args[0]];
}

} // namespace game
