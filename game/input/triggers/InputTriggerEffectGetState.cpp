// InputTriggerEffectGetState(trigger, [playerIndex]): the state of the
// effect on one trigger of the player's gamepad: undefined without a
// connected gamepad, -1 while paused or while the gamepad has not taken the
// effect, else the effect's state from the trigger's travel.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputTriggerEffectGetState(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputTriggerEffectSystem()[__playerArray]; });
    const Value trigger = args[0];
    const Value playerIndex = args.opt(1, 0);
    line(1);
    if (trigger != gamepad_left_trigger && trigger != gamepad_right_trigger) {
        InputPlugInError("Value "_s, trigger, " not a gamepad trigger"_s);
    }
    line(2);
    const Value device = InputPlayerGetDevice(playerIndex);
    if (device < 0 || !InputDeviceIsConnected(device)) return undefined;
    line(3);
    const Value player = st[_playerArray][playerIndex];
    if (player[__paused]) return integer(-1);
    line(4);
    Value effect;
    if (trigger == gamepad_left_trigger) {
        if (player[__interceptedLeft]) return integer(-1);
        effect = player[__effectLeft];
    } else if (trigger == gamepad_right_trigger) {
        if (player[__interceptedRight]) return integer(-1);
        effect = player[__effectRight];
    } else {
        InputPlugInError("Value "_s, trigger, " not a gamepad trigger"_s);
        return false;
    }
    line(5);
    if (!is_struct(effect)) return integer(0);
    line(6);
    return effect[__SteamGetState](device, trigger);
}

} // namespace game
