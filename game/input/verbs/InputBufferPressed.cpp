// InputBufferPressed(verb, frames, [playerIndex]): whether the verb was
// pressed within the last given number of library frames, held or not.

#include "game/input/verbs/VerbState.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBufferPressed(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    line(1);
    const Value state = VerbStateOf(st, args[0], args.opt(2, 0));
    return st[_system][__frame] - state[__pressFrame] <= args[1];
}

} // namespace game
