// InputTriggerEffectOff(trigger, [playerIndex]): frees one trigger of the
// player's gamepad and remembers that.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputTriggerEffectOff(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputTriggerEffectSystem()[__playerArray]; });
    const Value trigger = args[0];
    line(1);
    const Value player = st[_playerArray][args.opt(1, 0)];
    line(2);
    player[__SetTriggerEffect](trigger, New(__InputTriggerEffectClassOff), true);
    return undefined;
}

} // namespace game
