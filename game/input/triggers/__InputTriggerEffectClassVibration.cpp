// __InputTriggerEffectClassVibration(position, amplitude, frequency): a
// trigger that vibrates from a position on.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

// Scales position, amplitude and frequency to device units once, when the effect is made, and
// keeps them in __params. The PS5 method passes them on by field, while
// __InputTriggerEffectGamepad copies them by name, so the field names and __modeName matter there
// too.
Value Script___InputTriggerEffectClassVibration(Args args)
{
    using namespace trigger_param;
    statics([](const Value& s) {
        s[__modeName] = "vibration"_s;
        s[__mode] = INPUT_TRIGGER_MODE::VIBRATION;
        s[__ApplyPS5] = method(undefined, anon_40_1_40_qvl_Script___InputTriggerEffectClassVibration);
        s[__SteamGetState] = method(undefined, anon_40_2_40_qvl_Script___InputTriggerEffectClassVibration);
    });
    line(1);
    __params = Struct({});
    line(2);
    // No rounding: 0.55 is kept as 5.5. An argument of 1 gives 10 and is cut to 9.
    __params[position] = clamp(args[0] * Value(10), 0, 9);
    line(3);
    __params[amplitude] = clamp(args[1] * Value(8), 0, 8);
    line(4);
    __params[frequency] = clamp(args[2] * Value(255), 0, 255);
    return undefined;
}

// __ApplyPS5(device, trigger, strength)
Value Script_anon_40_1_40_qvl_Script___InputTriggerEffectClassVibration(Args args)
{
    using namespace trigger_param;
    line(1);
    // The strength factor scales the amplitude only on sending, so __params keeps the full value
    // for the next factor.
    return ps5_gamepad_set_trigger_effect_vibration(args[0], args[1], __params[position],
                                                    Value(__params[amplitude]) * args[2], __params[frequency]);
}

// __SteamGetState(device, trigger): reached once the trigger is at the
// position.
Value Script_anon_40_2_40_qvl_Script___InputTriggerEffectClassVibration(Args args)
{
    using namespace trigger_param;
    line(1);
    const Value v = InputDeviceGetGamepadValue(args[0], args[1]);
    // Undoes the constructor's times 10: position 5 is reached at 0.5, and a position cut to 9 at
    // 0.9.
    if (v >= Value(__params[position]) / Value(10)) return INPUT_TRIGGER_STATE::VIBRATION_REACHED;
    return INPUT_TRIGGER_STATE::VIBRATION_BELOW;
}

} // namespace game
