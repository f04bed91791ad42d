// InputIconDefineGamepad(gamepadType, binding, icon): the icon of a gamepad
// binding on pads of one type; the type's table is made by its first icon.

#include "game/input/Input.h"
#include "game/input/icons/IconNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconDefineGamepad(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadTypeMap] = __InputIconSystem()[__gamepadTypeMap]; });
    const Value type = args[0];
    line(1);
    Value icons = ds_map_find_value(st[_gamepadTypeMap], type);
    if (is_undefined(icons)) {
        icons = ds_map_create();
        ds_map_set(st[_gamepadTypeMap], type, icons);
    }
    line(2);
    ds_map_set(icons, args[1], args[2]);
    return undefined;
}

} // namespace game
