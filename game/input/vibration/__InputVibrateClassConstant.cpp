// __InputVibrateClassConstant(strength, pan, duration, force): fixed motor
// speeds for a duration. A duration of 0 plays on exactly one frame.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"
#include "game/input/vibration/VibrationSteps.h"
#include "game/kit/HeldMember.h"
#include "game/kit/MemberCells.h"
#include "game/kit/NumberCells.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputVibrateClassConstant(Args args)
{
    statics([](const Value& s) { s[__Update] = method(undefined, anon_40_1_40_qvl_Script___InputVibrateClassConstant); });
    const double strength = args[0].Real();
    const double pan = args[1].Real();
    line(1);
    __force = args[3];
    __outputLeft = strength * PanLeft(pan);
    __outputRight = strength * PanRight(pan);
    __time = 0;
    __duration = args[2];
    return undefined;
}

namespace vibrate_class_constant {
// The update of an event whose members are not both reals, each read and
// change made as its Var makes it, errors included. Out of line: the update
// of reals then saves none of the registers this one needs.
[[gnu::noinline]] Value UpdateOfAnyKind(const MemberCells<2>::Cells& own)
{
    const HeldMember time(__time, own[0]);
    time += delta_time / 1000;
    return time < HeldMember(__duration, own[1]);
}
} // namespace vibrate_class_constant

// __Update(): true while the event runs on.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassConstant(Args)
{
    // Each event's cells are kept from the frame before while its members
    // stay the same.
    static MemberCells<2> cells;
    static const Var* const members[] = {&__time, &__duration};
    const auto& own = cells.Of(SelfObject(), members);
    line(1);
    // Members that hold numbers, as the constructor made them, are worked on
    // as reals.
    const NumberCells<2> numbers{own};
    if (!numbers) [[unlikely]] return vibrate_class_constant::UpdateOfAnyKind(own);
    return vibration_steps::ConstantStep(numbers[0], numbers[1], delta_time.Real() / 1000);
}

} // namespace game
