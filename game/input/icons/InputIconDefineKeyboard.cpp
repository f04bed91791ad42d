// InputIconDefineKeyboard(binding, icon): the icon of a keyboard key or mouse
// binding. A text names a key by its first character's code, as letters and
// digits are written ("A" is 65): its case is kept, so "a" is 97.

#include "game/input/Input.h"
#include "game/input/icons/IconNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconDefineKeyboard(Args args)
{
    const Value st = statics([](const Value& s) { s[_keyboardIconMap] = __InputIconSystem()[__keyboardIconMap]; });
    Value binding = args[0];
    line(1);
    if (is_string(binding)) binding = ord(binding);
    line(2);
    ds_map_set(st[_keyboardIconMap], binding, args[1]);
    return undefined;
}

} // namespace game
