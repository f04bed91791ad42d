// __InputRegisterGamepadConnected(): the library's GAMEPAD_CONNECTED callback.
// Gamepad discovery is not built yet: the callback reports the pad and
// leaves its slot empty, so the library knows no gamepad.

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
    line(1);
    __InputTrace("Gamepad "_s, args[0], " connected"_s);
    return undefined;
}

} // namespace game
