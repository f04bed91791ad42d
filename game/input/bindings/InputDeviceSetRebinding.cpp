// InputDeviceSetRebinding(device, state, [ignoreData], [allowData], [consumeVerbs]):
// starts or ends the rebinding capture on the keyboard and mouse or a
// gamepad. Ending one removes its handler and, with consumeVerbs (true when
// not given), consumes every verb of the device's player.
//
// Captures are not built yet: starting one does nothing, so no handler ever
// exists and ending finds none.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceSetRebinding(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_rebindingMap] = __InputSystem()[__rebindingMap];
        s[_rebindingArray] = __InputSystem()[__rebindingArray];
    });
    const Value device = args[0];
    const Value consumeVerbs = args.opt(4, true);
    line(1);
    if (!(device == INPUT_DEVICE_KEYBOARD_MOUSE || device >= 0)) return undefined;
    if (args[1].Truth()) return undefined;

    line(2);
    if (!ds_map_exists(st[_rebindingMap], device)) return undefined;
    ds_map_delete(st[_rebindingMap], device);
    const Value handlers = st[_rebindingArray];
    for (int i = array_length(handlers).Int() - 1; i >= 0; --i) {
        if (handlers[i][__device] == device) array_delete(handlers, i, 1);
    }
    line(3);
    if (consumeVerbs.Truth()) InputVerbConsumeAll(InputDeviceGetPlayer(device));
    return undefined;
}

} // namespace game
