// __InputTriggerEffectClassWeapon(trigger, start, end, strength): a trigger
// that resists between two positions, as a weapon's does. The trigger is
// passed by its callers and not used. The end is bounded below by the start
// as given (times 10), not by the start position as raised to 2.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace trigger_class_weapon {
// The end limit is two positions past the end, at most 9.9 of 10.
constexpr double kEndMargin = 2;
constexpr double kEndLimit = 9.9;
} // namespace trigger_class_weapon

Value Script___InputTriggerEffectClassWeapon(Args args)
{
    using namespace trigger_param;
    statics([](const Value& s) {
        s[__modeName] = "weapon"_s;
        s[__mode] = INPUT_TRIGGER_MODE::WEAPON;
        s[__ApplyPS5] = method(undefined, anon_40_1_40_qvl_Script___InputTriggerEffectClassWeapon);
        s[__SteamGetState] = method(undefined, anon_40_2_40_qvl_Script___InputTriggerEffectClassWeapon);
    });
    line(1);
    __params = Struct({});
    line(2);
    __params[start_position] = clamp(args[1] * Value(10), 2, 7);
    line(3);
    __params[end_position] = min(8, max(args[1] * Value(10), args[2] * Value(10)));
    line(4);
    __params[strength] = clamp(args[3] * Value(8), 0, 8);
    return undefined;
}

// __ApplyPS5(device, trigger, strength)
Value Script_anon_40_1_40_qvl_Script___InputTriggerEffectClassWeapon(Args args)
{
    using namespace trigger_param;
    line(1);
    return ps5_gamepad_set_trigger_effect_weapon(args[0], args[1], __params[start_position], __params[end_position],
                                                 Value(__params[strength]) * args[2]);
}

// __SteamGetState(device, trigger): before the start, in range, or past the
// end limit.
Value Script_anon_40_2_40_qvl_Script___InputTriggerEffectClassWeapon(Args args)
{
    using namespace trigger_param;
    using namespace trigger_class_weapon;
    line(1);
    const Value v = InputDeviceGetGamepadValue(args[0], args[1]);
    line(2);
    const Value limit = min(kEndLimit, Value(__params[end_position]) + Value(kEndMargin)) / Value(10);
    if (v > limit) return INPUT_TRIGGER_STATE::WEAPON_PAST_END;
    if (v >= Value(__params[start_position]) / Value(10)) return INPUT_TRIGGER_STATE::WEAPON_IN_RANGE;
    return INPUT_TRIGGER_STATE::WEAPON_BEFORE_START;
}

} // namespace game
