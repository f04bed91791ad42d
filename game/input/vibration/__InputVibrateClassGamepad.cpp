// __InputVibrateClassGamepad(device): one connected gamepad's vibration:
// whether it can rumble (only the four XInput slots can), the calibration of
// its motors (Nintendo-style pads run at 0.4) and the speeds the players
// mixed for this frame. Its __Update sends them, or two zeros when nothing
// was mixed, the pad cannot rumble or the game has lost the focus.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"
#include "game/input/devices/SteamHandleRead.h"
#include "game/kit/HeldMember.h"
#include "game/kit/MemberCells.h"
#include "game/kit/NumberCells.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace vibrate_class_gamepad {
constexpr const Script& Update = anon_40_1_40_qvl_Script___InputVibrateClassGamepad;
constexpr double kXInputSlots = 4;
constexpr double kNintendoCalibration = 0.4;

// InputVibrateDirect(device, left, right), asked by every pad's frame: the
// speeds go straight to the pad's built-in where the function's steps need
// no call and raise no error (no Steam Input handle, read in place, and
// three numbers the built-in takes at once), as its body would send them;
// anything else calls the function, with its frame and errors.
LH_KIT_INLINE inline void VibrateDirect(const Value& device, const Value& left, const Value& right)
{
    const Cell* handle = nullptr;
    const SteamHandleRead read = ReadSteamHandle(device, SteamHandleStatics().Peek(_gamepadArray), &handle);
    const bool noHandle =
        read == SteamHandleRead::Undefined || (read == SteamHandleRead::Handle && handle->Kind() == KIND_UNDEFINED);
    if (noHandle && gamepad_set_vibration.SendsAtOnce(device.v, left.v, right.v)) [[likely]] {
        gamepad_set_vibration.SendNumbersAtOnce(device.v, left.v, right.v);
        return;
    }
    InputVibrateDirect(device, left, right);
}
} // namespace vibrate_class_gamepad

Value Script___InputVibrateClassGamepad(Args args)
{
    using namespace vibrate_class_gamepad;
    statics([](const Value& s) { s[__Update] = method(undefined, Update); });
    line(1);
    __device = args[0];
    __supported = false;
    __vibrating = false;
    __left = 0;
    __right = 0;
    __calibrationStrength = 1;

    line(2);
    if (__device < kXInputSlots) {
        __supported = true;
        const Value type = InputDeviceGetGamepadType(__device);
        if (type == INPUT_GAMEPAD_TYPE::SWITCH || type == INPUT_GAMEPAD_TYPE::JOYCON_LEFT ||
            type == INPUT_GAMEPAD_TYPE::JOYCON_RIGHT) {
            __calibrationStrength = kNintendoCalibration;
        }
        line(3);
        InputVibrateDirect(__device, 0, 0);
    }
    return undefined;
}

// __Update(): this frame's output.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassGamepad(Args)
{
    // The record's cells are kept from the frame before while its members
    // stay the same.
    static MemberCells<6> cells;
    static const Var* const members[] = {&__device, &__calibrationStrength, &__left,
                                         &__right,  &__supported,           &__vibrating};
    line(1);
    bool sending = false;
    if (InputGameHasFocus()) {
        const auto& own = cells.Of(SelfObject(), members);
        sending = HeldMember(__supported, own[4]) && HeldMember(__vibrating, own[5]);
    }
    if (sending) {
        const auto& own = cells.Of(SelfObject(), members);
        // A record that holds numbers, as its constructor and the players
        // made it, is sent the products of its cells; any other is read as
        // the members read, errors and all.
        if (const NumberCells<4> numbers{own}) [[likely]] {
            const Value left = product_of(*own[1], *own[2]);
            const Value right = product_of(*own[1], *own[3]);
            vibrate_class_gamepad::VibrateDirect(Value::Copy(*own[0]), left, right);
        } else {
            InputVibrateDirect(__device, __calibrationStrength * __left, __calibrationStrength * __right);
        }
        // Found again: the send ran library code.
        HeldMember(__vibrating, cells.Of(SelfObject(), members)[5]) = false;
    } else {
        vibrate_class_gamepad::VibrateDirect(__device, 0, 0);
    }
    return undefined;
}

} // namespace game
