// InputLongPressed(verb, [playerIndex], [length]): whether the verb's hold reaches the length (10 frames) in this very frame.

#include "game/input/verbs/VerbState.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputLongPressed(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    const Value length = args.opt(2, 10);
    line(1);
    const Value state = VerbStateOf(st, args[0], args.opt(1, 0));
    const Value duration = st[_system][__frame] - state[__pressFrame];
    return state[__held] && duration == length;
}

} // namespace game
