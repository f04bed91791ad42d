// __InputTriggerEffectStop([device]): frees both triggers of a gamepad
// (undefined: of every connected gamepad); the remembered effects stay.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

// Sends new off effects straight to the device handler's __Apply, not through __SetTriggerEffect,
// so it still works after __SetPause has set the pause flag.
Value Script___InputTriggerEffectStop(Args args)
{
    const Value st = statics([](const Value& s) { s[_deviceMap] = __InputTriggerEffectSystem()[__deviceMap]; });
    const Value device = args[0];
    line(1);
    if (is_undefined(device)) {
        const Value devices = InputDeviceEnumerate(false);
        const int count = array_length(devices).Int();
        for (int i = 0; i < count; ++i) {
            const Value d = devices[i];
            // The recursive call gets a defined device, so it goes no deeper than one level.
            if (d >= 0) __InputTriggerEffectStop(d);
        }
        return undefined;
    }
    // __SetPause passes the player's device unchecked, and that may be negative.
    if (device < 0) return undefined;
    line(2);
    const Value handler = ds_map_find_value(st[_deviceMap], device);
    // A disconnected gamepad's handler has been deleted from the map, so nothing is sent.
    if (is_struct(handler)) {
        // The factor 0 has nothing to scale, since an off effect's __params is empty.
        handler[__Apply](gamepad_left_trigger, New(__InputTriggerEffectClassOff), 0);
        handler[__Apply](gamepad_right_trigger, New(__InputTriggerEffectClassOff), 0);
    }
    return undefined;
}

} // namespace game
