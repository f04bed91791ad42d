// InputPlugInGamepadGetVendorAndProduct(gamepadIndex): the pad's vendor and
// product texts joined (its vendor-and-product key), "" without a pad.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"
#include "game/input/plugins/GamepadInSlot.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGamepadGetVendorAndProduct(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    line(1);
    const Value gamepad = GamepadInSlot(st[_gamepadArray], args[0]);
    if (is_struct(gamepad)) return Value(gamepad[__vendor]) + Value(gamepad[__product]);
    return ""_s;
}

} // namespace game
