// InputDeviceGetSteamHandle(device): a connected pad's Steam Input handle, or undefined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace {

// InputDeviceIsConnected's answer for a device that is not below 0, read from
// the same pad array this function's statics hold (both take the library's
// one array, which it never replaces), without the call. Its test steps
// are the same ones; where its read of the pad's blocked flag could raise an
// error (no such member) or read an unusual kind, it is called itself, so
// that the error and the answer are its own.
bool PadConnected(const Value& gamepads, const Value& device)
{
    if (device >= 0) {
        if (device >= array_length(gamepads)) return false;
        const Value gamepad = ReadPath(gamepads, {at(device)});
        if (!is_struct(gamepad)) return false;
        const RValue* blocked = PeekMember(gamepad, __blocked);
        if (blocked == nullptr || (blocked->Kind() != KIND_BOOL && blocked->Kind() != KIND_NUMBER)) [[unlikely]] {
            return InputDeviceIsConnected(device).Truth();
        }
        return !Value::Copy(*blocked).Truth();
    }
    return InputDeviceIsConnected(device).Truth();
}

} // namespace

Value Script_InputDeviceGetSteamHandle(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value device = args[0];
    line(1);
    if (device < 0 || !PadConnected(st[_gamepadArray], device)) return undefined;
    return ReadPath(st, {_gamepadArray, at(device), __steamHandle});
}

} // namespace game
