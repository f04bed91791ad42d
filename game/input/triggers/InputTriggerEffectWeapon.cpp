// InputTriggerEffectWeapon(trigger, startPosition, endPosition, strength,
// [playerIndex]): a trigger that resists between two positions.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputTriggerEffectWeapon(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputTriggerEffectSystem()[__playerArray]; });
    const Value trigger = args[0];
    line(1);
    const Value player = st[_playerArray][args.opt(4, 0)];
    line(2);
    player[__SetTriggerEffect](trigger, New(__InputTriggerEffectClassWeapon, trigger, args[1], args[2], args[3]), true);
    return undefined;
}

} // namespace game
