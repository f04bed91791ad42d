// InputVibrateConstant(strength, pan, duration, [playerIndex], [force]):
// queues fixed motor speeds for a duration; refused while the player is
// paused unless forced.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateConstant(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputVibrateSystem()[__playerArray]; });
    const Value playerIndex = args.opt(3, 0);
    const Value force = args.opt(4, false);
    line(1);
    const Value strength = clamp(args[0], 0, 1);
    const Value pan = clamp(args[1], -1, 1);
    const Value duration = max(args[2], 0);
    line(2);
    const Value player = st[_playerArray][playerIndex];
    if (player[__paused] && !force) return undefined;
    line(3);
    array_push(player[__eventArray], New(__InputVibrateClassConstant, strength, pan, duration, force));
    return undefined;
}

} // namespace game
