// InputVerbConsume(verb, [playerIndex]): the verb reads as released now and,
// while its input stays held, in every later frame until it is let go.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbConsume(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value player = st[_playerArray][args.opt(1, 0)];
    const Value state = player[__verbStateArray][args[0]];
    line(2);
    const Value consumed = player[__consumedArray];
    if (array_get_index(consumed, state) < 0 && (state[__prevHeld] || state[__held])) array_push(consumed, state);
    line(3);
    state[__prevHeld] = false;
    state[__held] = false;
    state[__valueRaw] = 0;
    state[__valueClamp] = 0;
    state[__pressFrame] = -infinity;
    return undefined;
}

} // namespace game
