// InputDistance(cluster, [playerIndex]): the length of the player's cluster, 0 to 1.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDistance(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value player = st[_playerArray][args.opt(1, 0)];
    return point_distance(0, 0, player[__clusterXArray][args[0]], player[__clusterYArray][args[0]]);
}

} // namespace game
