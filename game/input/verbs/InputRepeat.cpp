// InputRepeat(verb, [playerIndex], [interval], [delay]): key repeat of a held
// verb: true in the frame of the press, then after the delay (25 frames)
// once every interval (9 frames).

#include "game/input/verbs/VerbState.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputRepeat(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    const Value interval = args.opt(2, 9);
    const Value delay = args.opt(3, 25);
    line(1);
    const Value state = VerbStateOf(st, args[0], args.opt(1, 0));
    if (!state[__held]) return false;
    line(2);
    Value t = st[_system][__frame] - state[__pressFrame];
    if (t == 0) return true;
    t -= delay;
    if (t < 0) return false;
    return floor(t / interval) > floor((t - 1) / interval);
}

} // namespace game
