// InputPlugInGamepadSetDescription(gamepadIndex, description): replaces the
// description of the pad in a slot; nothing without a pad.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGamepadSetDescription(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value index = args[0];
    line(1);
    if (index < 0 || !(index < array_length(st[_gamepadArray]))) return undefined;
    line(2);
    const Value gamepad = st[_gamepadArray][index];
    if (is_undefined(gamepad)) return undefined;
    line(3);
    gamepad[__description] = args[1];
    return undefined;
}

} // namespace game
