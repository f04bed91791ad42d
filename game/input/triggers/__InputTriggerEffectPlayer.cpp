// __InputTriggerEffectPlayer(playerIndex): one player's trigger effects: the
// effect remembered for each trigger (and whether its gamepad took it), a
// pause flag and a strength factor for every effect sent.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputTriggerEffectPlayer(Args args)
{
    statics([](const Value& s) {
        s[_deviceMap] = __InputTriggerEffectSystem()[__deviceMap];
        s[__SetTriggerEffect] = method(undefined, anon_40_1_40_qvl_Script___InputTriggerEffectPlayer);
        s[__SetPause] = method(undefined, anon_40_2_40_qvl_Script___InputTriggerEffectPlayer);
    });
    line(1);
    __playerIndex = args[0];
    __paused = false;
    __strength = 1;
    __interceptedLeft = false;
    __interceptedRight = false;
    __effectLeft = New(__InputTriggerEffectClassOff);
    __effectRight = New(__InputTriggerEffectClassOff);
    return undefined;
}

// __SetTriggerEffect(trigger, effect, remember): sends the effect to the
// player's gamepad and, with remember, keeps it for that trigger whether or
// not the gamepad took it.
Value Script_anon_40_1_40_qvl_Script___InputTriggerEffectPlayer(Args args)
{
    const Value trigger = args[0];
    const Value effect = args[1];
    const Value remember = args[2];
    line(1);
    const Value device = InputPlayerGetDevice(__playerIndex);
    if (device < 0) return undefined;
    line(2);
    if (__paused) {
        __InputTrace("Warning! New trigger effect ignored, player "_s, __playerIndex, " trigger effect is paused"_s);
        return undefined;
    }
    line(3);
    const Value handler = ds_map_find_value(_deviceMap, device);
    if (!is_struct(handler)) {
        __InputTrace("Warning! Device "_s, device, " is not registered with the trigger effect handler"_s);
        return undefined;
    }
    line(4);
    const bool intercepted = handler[__Apply](trigger, effect, __strength) == false;
    line(5);
    if (remember) {
        if (trigger == gamepad_left_trigger) {
            __interceptedLeft = intercepted;
            __effectLeft = effect;
        } else if (trigger == gamepad_right_trigger) {
            __interceptedRight = intercepted;
            __effectRight = effect;
        } else {
            InputPlugInError("Value "_s, trigger, " not a gamepad trigger"_s);
            return false;
        }
    }
    return undefined;
}

// __SetPause(state): kept as passed; a true state frees the player's
// gamepad, a false one sends the remembered effects again.
Value Script_anon_40_2_40_qvl_Script___InputTriggerEffectPlayer(Args args)
{
    const Value state = args[0];
    line(1);
    __paused = state;
    line(2);
    if (state) {
        __InputTriggerEffectStop(InputPlayerGetDevice(__playerIndex));
    } else {
        __InputTriggerEffectReapply(__playerIndex);
    }
    return undefined;
}

} // namespace game
