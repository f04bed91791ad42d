// InputPlugInGamepadBlock(device): makes the library ignore a connected
// gamepad from now on, through the gamepad-disconnected callbacks with the
// remove flag false (which tells plug-ins a block from a real loss).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGamepadBlock(Args args)
{
    const Value device = args[0];
    line(1);
    if (device < 0) __InputError("Cannot block device "_s, device, " (can only block gamepads)"_s);
    line(2);
    if (InputDeviceIsConnected(device)) {
        __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::GAMEPAD_DISCONNECTED, device, false);
    }
    return undefined;
}

} // namespace game
