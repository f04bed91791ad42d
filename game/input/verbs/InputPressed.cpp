// InputPressed(verb, [playerIndex]): whether the verb became held this frame.

#include "game/input/verbs/VerbState.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPressed(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value state = VerbStateOf(st, args[0], args.opt(1, 0));
    return !state[__prevHeld] && state[__held];
}

} // namespace game
