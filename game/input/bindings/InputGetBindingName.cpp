// InputGetBindingName(binding, [forGamepad], [missingName]): the binding's
// short display name. A gamepad binding without a name gives missingName
// ("???" when not given); on the keyboard and mouse a key without one is its
// own character, so letters and digits name themselves.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputGetBindingName(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_gamepadButtonNameLookup] = __InputSystem()[__gamepadButtonNameLookup];
        s[_kbmBindingNameMap] = __InputSystem()[__kbmBindingNameMap];
    });
    const Value binding = args[0];
    const Value missingName = args.opt(2, "???"_s);
    line(1);
    if (args[1].Truth()) {
        const Value name = ds_map_find_value(st[_gamepadButtonNameLookup], binding);
        return is_undefined(name) ? missingName : name;
    }
    line(2);
    const Value name = ds_map_find_value(st[_kbmBindingNameMap], binding);
    return is_undefined(name) ? chr(binding) : name;
}

} // namespace game
