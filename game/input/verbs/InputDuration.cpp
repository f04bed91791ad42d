// InputDuration(verb, [playerIndex]): library frames since the verb's last
// press began, held or not; infinity when it has had none.

#include "game/input/verbs/VerbState.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDuration(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    line(1);
    const Value state = VerbStateOf(st, args[0], args.opt(1, 0));
    return st[_system][__frame] - state[__pressFrame];
}

} // namespace game
