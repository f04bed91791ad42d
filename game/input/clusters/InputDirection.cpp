// InputDirection(restValue, cluster, [playerIndex]): the direction of the
// player's cluster in degrees (0 right, 90 up), or the rest value when it
// rests.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDirection(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value player = st[_playerArray][args.opt(2, 0)];
    const Value x = player[__clusterXArray][args[1]];
    const Value y = player[__clusterYArray][args[1]];
    if (x == 0 && y == 0) return args[0];
    return point_direction(0, 0, x, y);
}

} // namespace game
