// InputDeviceSetRebinding(device, state, [ignoreData], [allowData], [consumeVerbs]):
// starts or ends the rebinding capture on the keyboard and mouse or a
// gamepad. A device that is capturing already keeps its capture; ending one
// removes its handler. With consumeVerbs (true when not given) starting and
// ending consume every verb of the device's player, so the press being
// captured does not also act as a verb.
//
// A device that is no number (undefined above all) is ignored like touch:
// as a map key it would leave a capture no scan can ever feed.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceSetRebinding(Args args)
{
    const Value device = args[0];
    const Value state = args[1];
    const Value ignoreData = args[2];
    const Value allowData = args[3];
    const Value consumeVerbs = args.opt(4, true);
    const Value st = statics([](const Value& s) {
        s[_rebindingMap] = __InputSystem()[__rebindingMap];
        s[_rebindingArray] = __InputSystem()[__rebindingArray];
    });
    const Value map = st[_rebindingMap];
    const Value handlers = st[_rebindingArray];
    line(1);
    if (!is_numeric(device)) return undefined;
    if (device != INPUT_DEVICE_KEYBOARD_MOUSE && device < 0) return undefined;

    if (state.Truth()) {
        line(2);
        if (ds_map_exists(map, device)) return undefined;
        const Value handler = New(__InputClassRebindingHandler, device, ignoreData, allowData);
        line(3);
        ds_map_set(map, device, handler);
        array_push(handlers, handler);
    } else {
        line(4);
        if (!ds_map_exists(map, device)) return undefined;
        ds_map_delete(map, device);
        line(5);
        int i = 0;
        const int count = array_length(handlers).Int();
        for (int n = 0; n < count; ++n) {
            if (handlers[i][__device] == device) {
                array_delete(handlers, i, 1);
            } else {
                ++i;
            }
        }
    }
    line(6);
    if (consumeVerbs.Truth()) InputVerbConsumeAll(InputDeviceGetPlayer(device));
    return undefined;
}

} // namespace game
