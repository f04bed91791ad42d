// InputPlayerSetDevice(device, [playerIndex]): gives the player a device. In
// hot swap mode only player 0's device is the library's to choose: any other
// player may only be given no device. The change itself is made by the
// PLAYER_DEVICE_CHANGED callbacks, which run only when the device differs.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerSetDevice(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    const Value device = args[0];
    const Value playerIndex = args.opt(1, 0);
    line(1);
    if (st[_system][__hotswap] && playerIndex != 0 && device != INPUT_DEVICE_NONE) {
        __InputError(string("Cannot set player {0} device to {1}, hotswap mode is enabled"_s, playerIndex, device));
    }
    line(2);
    const Value oldDevice = st[_playerArray][playerIndex][__device];
    if (oldDevice == device) return undefined;
    line(3);
    __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::PLAYER_DEVICE_CHANGED, playerIndex, oldDevice, device);
    return undefined;
}

} // namespace game
