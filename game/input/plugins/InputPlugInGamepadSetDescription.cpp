// InputPlugInGamepadSetDescription(gamepadIndex, description): replaces the
// description of the pad in a slot; nothing without a pad.

#include "game/input/Input.h"
#include "game/input/plugins/GamepadInSlot.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGamepadSetDescription(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    line(1);
    const Value gamepad = GamepadInSlot(st[_gamepadArray], args[0]);
    if (is_undefined(gamepad)) return undefined;
    line(2);
    gamepad[__description] = args[1];
    return undefined;
}

} // namespace game
