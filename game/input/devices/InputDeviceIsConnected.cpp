// InputDeviceIsConnected(device): a gamepad whose slot holds an unblocked
// pad; keyboard and mouse and the generic device always; touch, no device
// and anything else never.

#include "game/input/Input.h"
#include "game/kit/Cells.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceIsConnected(Args args)
{
    const Value st = statics([](const Value& s) { s[_gamepadArray] = __InputSystem()[__gamepadArray]; });
    const Value device = args[0];
    line(1);
    if (device >= 0) {
        // The slot's record and its flag are read where the list holds them,
        // without a copy of the list or the record: the steam handle query
        // and every pad's frame ask this. Anything the peeks do not reach is
        // read below as the script reads it, with its errors.
        const ArrayElements list(PeekMember(st, _gamepadArray));
        if (list.valid()) [[likely]] {
            if (device >= list.length()) return false;
            const int32_t index = device.Int();
            if (const Cell* gamepad = list.at(index)) [[likely]] {
                if (!holds_struct_not_instance(*gamepad)) return false;
                if (const Cell* blocked = PeekMember(struct_in(*gamepad), __blocked)) [[likely]] {
                    return !truth_in(*blocked);
                }
            }
        }
        if (device >= array_length(st[_gamepadArray])) return false;
        const Value gamepad = ReadPath(st, {_gamepadArray, at(device)});
        return is_struct(gamepad) && !gamepad[__blocked];
    }
    if (device == INPUT_DEVICE_KEYBOARD_MOUSE) return true;
    if (device == INPUT_DEVICE_TOUCH) return false;
    if (device == INPUT_DEVICE_GENERIC) return true;
    return false;
}

} // namespace game
