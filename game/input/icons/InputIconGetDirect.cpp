// InputIconGetDirect(binding, gamepad, gamepadType): the icon of a binding
// (IconLookup.h): the second argument, as a truth value, picks the gamepad
// tables; the type is read only then.

#include "game/input/Input.h"
#include "game/input/icons/IconLookup.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconGetDirect(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputIconSystem();
        s[_keyboardIconMap] = s[_system][__keyboardIconMap];
        s[_gamepadTypeMap] = s[_system][__gamepadTypeMap];
    });
    line(1);
    return IconLookup(st, args[0], args[1], args[2]);
}

} // namespace game
