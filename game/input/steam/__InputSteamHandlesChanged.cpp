// __InputSteamHandlesChanged(), with the system struct as self: whether
// Steam Input's controllers changed since the last call: handles came, went
// or moved in the list, or a known pad's handle now names another gamepad
// index. Keeps the system's handle list the latest Steam Input gave.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputSteamHandlesChanged(Args)
{
    line(1);
    const Value previous = __steamHandlesArray;
    const Value current = steam_input_get_connected_controllers();
    line(2);
    if (!is_array(current)) return false;
    line(3);
    __steamHandlesArray = current;

    line(4);
    const int count = current.ArrayLength();
    if (previous.ArrayLength() != count) return true;
    line(5);
    for (int i = 0; i < count; ++i) {
        if (previous[i] != current[i]) return true;
    }

    line(6);
    const Value gamepads = __gamepadArray;
    const int slots = gamepads.ArrayLength();
    for (int i = 0; i < slots; ++i) {
        const Value gamepad = gamepads[i];
        if (!is_struct(gamepad) || is_undefined(gamepad[__steamHandle])) continue;
        if (steam_input_get_gamepad_index_for_controller(gamepad[__steamHandle]) != gamepad[__steamHandleIndex]) {
            return true;
        }
    }
    return false;
}

} // namespace game
