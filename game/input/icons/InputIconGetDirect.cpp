// InputIconGetDirect(binding, gamepad, gamepadType): the icon of a binding:
// from the keyboard-and-mouse table, or from the table of the gamepad type
// (the generic type's table for a type without one). No binding shows the
// empty icon; a binding its table lacks, the unsupported icon.

#include "game/input/Input.h"
#include "game/input/icons/IconNames.h"

namespace game {
using namespace kit;
using namespace input;

namespace icon_get_direct {

// A stored icon, or the unsupported one for none (undefined, or the null
// pointer a map gives for a value it cannot hold).
Value OrUnsupported(const Value& icon, const Value& system)
{
    if (icon.IsUndefined() || icon.IsNullPointer()) return system[__unsupported];
    return icon;
}

} // namespace icon_get_direct

Value Script_InputIconGetDirect(Args args)
{
    using namespace icon_get_direct;
    const Value st = statics([](const Value& s) {
        s[_system] = __InputIconSystem();
        s[_keyboardIconMap] = s[_system][__keyboardIconMap];
        s[_gamepadTypeMap] = s[_system][__gamepadTypeMap];
    });
    const Value system = st[_system];
    const Value binding = args[0];
    line(1);
    if (binding == undefined) return system[__empty];
    line(2);
    if (!args[1]) return OrUnsupported(map_find(st[_keyboardIconMap], binding), system);
    line(3);
    Value icons = map_find(st[_gamepadTypeMap], args[2]);
    if (is_undefined(icons)) icons = map_find(st[_gamepadTypeMap], INPUT_GAMEPAD_TYPE::OTHER);
    if (is_undefined(icons)) return system[__unsupported];
    line(4);
    return OrUnsupported(map_find(icons, binding), system);
}

} // namespace game
