// __InputGamepadTransformSteam(gamepad): under Steam Input, binds a new pad
// to its Steam Input handle; a pad that Steam Input presents (an XInput pad
// with a handle) takes its description and type from Steam Input's
// controller type, and a type the library cannot place blocks the pad.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGamepadTransformSteam(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value system = st[_system];
    const Value gamepad = args[0];
    line(1);
    if (system[__usingSteamworks] != true) return undefined;

    with(gamepad, [&] {
        line(2);
        const Value xinput = __xinput;
        const Value i = __gamepadIndex;
        __steamHandle = steam_input_get_controller_for_gamepad_index(i);
        line(3);
        __InputTrace("Checking gamepad index: original="_s, i, ", remapped="_s, i,
                     ", derived from Steam handle="_s, steam_input_get_gamepad_index_for_controller(__steamHandle));

        const Value handle = __steamHandle;
        line(4);
        if (xinput && is_numeric(handle) && handle > 0) {
            line(5);
            __steamHandleIndex = steam_input_get_gamepad_index_for_controller(handle);
            if (__steamHandleIndex == -1) return;
            line(6);
            const Value t = steam_input_get_input_type_for_handle(handle);
            if (!is_numeric(t) || t < 0) {
                __InputTrace("Warning! Steam gamepad type "_s, t, " invalid"_s);
                __blocked = true;
                return;
            }
            line(7);
            __description = ds_map_find_value(system[__steamTypeToDescriptionMap], t);
            if (is_undefined(__description)) {
                __InputTrace("Warning! Steam gamepad type "_s, t, " has no Steam description"_s);
                __description = "Missing Description"_s;
                __blocked = true;
                return;
            }
            line(8);
            __type = ds_map_find_value(system[__steamTypeToInputTypeMap], t);
            if (is_undefined(__type)) {
                __InputTrace("Warning! Steam-gamepad-type "_s, t, " has no matching Input-gamepad-type"_s);
                __type = INPUT_GAMEPAD_TYPE::OTHER;
                __blocked = true;
                return;
            }
        } else {
            line(9);
            __steamHandle = undefined;
            __steamHandleIndex = undefined;
        }
    });
    return undefined;
}

} // namespace game
