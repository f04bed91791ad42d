// __InputRegisterGamepadConnected(): the library's GAMEPAD_CONNECTED
// callback: a new gamepad struct in the pad's slot (replacing whatever was
// there), identified at once.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_gamepad_connected {
constexpr const Script& Connected = anon_40_1_40_qvl_Script___InputRegisterGamepadConnected;
} // namespace register_gamepad_connected

Value Script___InputRegisterGamepadConnected(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::GAMEPAD_CONNECTED, 0,
                                          method(self, register_gamepad_connected::Connected));
    return undefined;
}

// (gamepad index), bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputRegisterGamepadConnected(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = self[__gamepadArray]; });
    const Value index = args[0];
    line(1);
    __InputTrace("Gamepad "_s, index, " connected"_s);
    line(2);
    const Value gamepad = New(__InputClassGamepad, index);
    st[_gamepadArray][index] = gamepad;
    line(3);
    __InputGamepadDiscover(gamepad);
    return undefined;
}

} // namespace game
