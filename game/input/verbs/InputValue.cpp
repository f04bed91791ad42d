// InputValue(verb, [playerIndex]): the verb's clamped value this frame, 0 to 1.

#include "game/input/verbs/VerbState.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputValue(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return ReadPath(st, {_playerArray, at(args.opt(1, 0)), __verbStateArray, at(args[0]), __valueClamp});
}

} // namespace game
