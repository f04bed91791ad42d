// InputPlayerSwap(a, b): the two players exchange their places in the player
// array and their indices; everything else moves with its record.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerSwap(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value a = args[0];
    const Value b = args[1];
    line(1);
    const Value players = st[_playerArray];
    const Value first = players[a];
    const Value second = players[b];
    line(2);
    first[__playerIndex] = b;
    second[__playerIndex] = a;
    line(3);
    players[a] = second;
    players[b] = first;
    return undefined;
}

} // namespace game
