// __InputClassGamepad(gamepadIndex): the library's record of the pad on one
// engine gamepad slot: what identifies it (filled in by discovery), whether
// the library ignores it, its own copy of the read array through which every
// raw value of it is read, and its four stick axes this frame and the last.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

namespace class_gamepad {
constexpr const Script& UpdatePrevValues = anon_40_1_40_qvl_Script___InputClassGamepad;
constexpr int kStickAxes = 4;
// Read-array entry of the first stick axis (constant 32785).
constexpr int kFirstStickEntry = 16;
} // namespace class_gamepad

Value Script___InputClassGamepad(Args args)
{
    using namespace class_gamepad;
    const Value st = statics([](const Value& s) {
        s[_genericReadArray] = __InputSystem()[__genericReadArray];
        s[__UpdatePrevValues] = method(undefined, UpdatePrevValues);
    });

    line(1);
    __gamepadIndex = args[0];
    __blocked = false;
    __lastConnectedTime = current_time;
    __guid = undefined;
    __vendor = ""_s;
    __product = ""_s;
    __description = "Generic Gamepad"_s;
    __type = INPUT_GAMEPAD_TYPE::XBOX;
    __xinput = false;
    __steamHandle = undefined;
    __steamHandleIndex = undefined;
    line(2);
    // A one-level copy: the pad's entries can be replaced without touching
    // the generic readers or another pad's.
    __readArray = variable_clone(st[_genericReadArray], 1);
    __prevValueArray = array_create(kStickAxes, 0);
    __valueArray = array_create(kStickAxes, 0);
    return undefined;
}

// __UpdatePrevValues(), with the pad as self: last frame's stick values move
// to the previous array and this frame's are read. A blocked or absent pad
// reads as resting, so it never counts as a stick just pushed once it is back.
Value Script_anon_40_1_40_qvl_Script___InputClassGamepad(Args)
{
    using namespace class_gamepad;
    line(1);
    if (__blocked || !gamepad_is_connected(__gamepadIndex)) {
        for (int i = 0; i < kStickAxes; ++i) __prevValueArray[i] = 0;
        return undefined;
    }
    line(2);
    array_copy(__prevValueArray, 0, __valueArray, 0, kStickAxes);
    line(3);
    for (int i = 0; i < kStickAxes; ++i) {
        const Value reader = __readArray[kFirstStickEntry + i];
        __valueArray[i] = reader(__gamepadIndex, INPUT_GAMEPAD_AXIS_LH + i);
    }
    return undefined;
}

} // namespace game
