// __InputRegisterGamepadDisconnected(): the library's GAMEPAD_DISCONNECTED
// callback: a pad that is gone leaves its slot; one that is only blocked
// stays, marked blocked.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_gamepad_disconnected {
constexpr const Script& Disconnected = anon_40_1_40_qvl_Script___InputRegisterGamepadDisconnected;
} // namespace register_gamepad_disconnected

Value Script___InputRegisterGamepadDisconnected(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::GAMEPAD_DISCONNECTED, 0,
                                          method(self, register_gamepad_disconnected::Disconnected));
    return undefined;
}

// (gamepad index, remove), bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputRegisterGamepadDisconnected(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = self[__gamepadArray]; });
    const Value index = args[0];
    const Value gamepads = st[_gamepadArray];
    line(1);
    if (is_undefined(gamepads[index])) return undefined;
    if (args[1].Truth()) {
        __InputTrace("Gamepad "_s, index, " disconnected"_s);
        gamepads[index] = undefined;
    } else {
        __InputTrace("Gamepad "_s, index, " blocked"_s);
        gamepads[index][__blocked] = true;
    }
    return undefined;
}

} // namespace game
