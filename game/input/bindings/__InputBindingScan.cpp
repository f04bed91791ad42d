// __InputBindingScan(device, ignoreStruct, allowStruct): the binding pressed
// on the device now that a rebinding capture may take, or undefined. On the
// keyboard and mouse a key that passes beats the mouse; on a gamepad only the
// lowest input pressed is a candidate, filtered by its positive constant and
// then signed by the way it is pushed, so a stick held left or up gives the
// negated axis.
// _funcFilter(binding, ignoreStruct, allowStruct), its static method: whether
// the binding is outside the ignore set and, when there is an allow set, in it.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace binding_scan {
constexpr const Script& Filter = anon_40_1_40_qvl_Script___InputBindingScan;
} // namespace binding_scan

Value Script___InputBindingScan(Args args)
{
    const Value st = statics([](const Value& s) { s[_funcFilter] = method(undefined, binding_scan::Filter); });
    const Value device = args[0];
    const Value ignoreStruct = args[1];
    const Value allowStruct = args[2];
    const Value filter = st[_funcFilter];
    if (device == INPUT_DEVICE_KEYBOARD_MOUSE) {
        line(1);
        Value binding = __InputGetKeyboardOutput();
        if (!is_undefined(binding) && filter(binding, ignoreStruct, allowStruct)) return binding;
        line(2);
        binding = __InputGetMouseOutput();
        if (!is_undefined(binding) && filter(binding, ignoreStruct, allowStruct)) return binding;
    } else if (InputDeviceIsGamepad(device)) {
        line(3);
        const Value binding = __InputGetGamepadOutput(device);
        if (!is_undefined(binding) && filter(binding, ignoreStruct, allowStruct)) {
            return binding * sign(InputDeviceGetGamepadValue(device, binding));
        }
    }
    return undefined;
}

Value Script_anon_40_1_40_qvl_Script___InputBindingScan(Args args)
{
    const Value key = string(args[0]);
    const Value allowStruct = args[2];
    line(1);
    if (variable_struct_exists(args[1], key)) return false;
    if (is_struct(allowStruct) && !variable_struct_exists(allowStruct, key)) return false;
    return true;
}

} // namespace game
