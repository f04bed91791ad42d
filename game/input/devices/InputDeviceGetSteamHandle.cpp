// InputDeviceGetSteamHandle(device): a connected pad's Steam Input handle, or undefined.

#include "game/input/Input.h"
#include "game/input/devices/SteamHandleRead.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetSteamHandle(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value device = args[0];
    line(1);
    // Every pad's frame sends its speeds through here: the answer is read in
    // place where it needs no call of the connection test.
    const Cell* handle = nullptr;
    switch (ReadSteamHandle(device, PeekMember(st, _gamepadArray), &handle)) {
    case SteamHandleRead::Undefined: return undefined;
    case SteamHandleRead::Handle: return Value::Copy(*handle);
    case SteamHandleRead::Unknown: break;
    }
    if (device < 0 || !DeviceIsConnectedStatics().Call(device)) return undefined;
    return ReadPath(st, {_gamepadArray, at(device), __steamHandle});
}

} // namespace game
