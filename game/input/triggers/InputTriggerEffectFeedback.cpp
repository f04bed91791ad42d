// InputTriggerEffectFeedback(trigger, position, strength, [playerIndex]): a
// trigger that resists from a position on.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputTriggerEffectFeedback(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputTriggerEffectSystem()[__playerArray]; });
    const Value trigger = args[0];
    line(1);
    const Value player = st[_playerArray][args.opt(3, 0)];
    line(2);
    player[__SetTriggerEffect](trigger, New(__InputTrggerEffectClassFeedback, args[1], args[2]), true);
    return undefined;
}

} // namespace game
