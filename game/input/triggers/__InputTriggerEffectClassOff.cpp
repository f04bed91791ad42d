// __InputTriggerEffectClassOff(): the effect that frees a trigger.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputTriggerEffectClassOff(Args)
{
    statics([](const Value& s) {
        s[__modeName] = "off"_s;
        s[__mode] = INPUT_TRIGGER_MODE::OFF;
        s[__ApplyPS5] = method(undefined, anon_40_1_40_qvl_Script___InputTriggerEffectClassOff);
        s[__SteamGetState] = method(undefined, anon_40_2_40_qvl_Script___InputTriggerEffectClassOff);
    });
    line(1);
    __params = Struct({});
    return undefined;
}

// __ApplyPS5(device, trigger, strength)
Value Script_anon_40_1_40_qvl_Script___InputTriggerEffectClassOff(Args args)
{
    line(1);
    return ps5_gamepad_set_trigger_effect_off(args[0], args[1]);
}

// __SteamGetState(device, trigger): always off, without reading the trigger.
Value Script_anon_40_2_40_qvl_Script___InputTriggerEffectClassOff(Args)
{
    return INPUT_TRIGGER_STATE::OFF;
}

} // namespace game
