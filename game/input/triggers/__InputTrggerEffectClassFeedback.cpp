// __InputTrggerEffectClassFeedback(position, strength): a trigger that
// resists from a position on. (The class's name is spelt so.)

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputTrggerEffectClassFeedback(Args args)
{
    using namespace trigger_param;
    statics([](const Value& s) {
        s[__modeName] = "feedback"_s;
        s[__mode] = INPUT_TRIGGER_MODE::FEEDBACK;
        s[__ApplyPS5] = method(undefined, anon_40_1_40_qvl_Script___InputTrggerEffectClassFeedback);
        s[__SteamGetState] = method(undefined, anon_40_2_40_qvl_Script___InputTrggerEffectClassFeedback);
    });
    line(1);
    __params = Struct({});
    line(2);
    __params[position] = clamp(args[0] * Value(10), 0, 9);
    line(3);
    __params[strength] = clamp(args[1] * Value(8), 0, 8);
    return undefined;
}

// __ApplyPS5(device, trigger, strength)
Value Script_anon_40_1_40_qvl_Script___InputTrggerEffectClassFeedback(Args args)
{
    using namespace trigger_param;
    line(1);
    return ps5_gamepad_set_trigger_effect_feedback(args[0], args[1], __params[position],
                                                   Value(__params[strength]) * args[2]);
}

// __SteamGetState(device, trigger): reached once the trigger is at the
// position.
Value Script_anon_40_2_40_qvl_Script___InputTrggerEffectClassFeedback(Args args)
{
    using namespace trigger_param;
    line(1);
    const Value v = InputDeviceGetGamepadValue(args[0], args[1]);
    if (v >= Value(__params[position]) / Value(10)) return INPUT_TRIGGER_STATE::FEEDBACK_REACHED;
    return INPUT_TRIGGER_STATE::FEEDBACK_BELOW;
}

} // namespace game
