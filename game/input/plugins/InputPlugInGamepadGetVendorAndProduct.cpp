// InputPlugInGamepadGetVendorAndProduct(gamepadIndex): the pad's vendor and
// product texts joined (its vendor-and-product key), "" without a pad.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGamepadGetVendorAndProduct(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value index = args[0];
    line(1);
    if (!(index < 0) && index < array_length(st[_gamepadArray])) {
        const Value gamepad = st[_gamepadArray][index];
        if (is_struct(gamepad)) return Value(gamepad[__vendor]) + Value(gamepad[__product]);
    }
    return ""_s;
}

} // namespace game
