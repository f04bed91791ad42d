// InputCheck(verb, [playerIndex]): whether the verb is held this frame.

#include "game/input/verbs/VerbState.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputCheck(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return ReadPath(st, {_playerArray, at(args.opt(1, 0)), __verbStateArray, at(args[0]), __held});
}

} // namespace game
