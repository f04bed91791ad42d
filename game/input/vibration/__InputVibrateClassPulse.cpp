// __InputVibrateClassPulse(strength, pan, repeats, duration, force): a sine
// rise and fall repeated over a duration, from half strength and back.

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

Value Script___InputVibrateClassPulse(Args args)
{
    statics([](const Value& s) { s[__Update] = method(undefined, anon_40_1_40_qvl_Script___InputVibrateClassPulse); });
    const double strength = args[0].Real();
    const double pan = args[1].Real();
    line(1);
    __force = args[4];
    __outputLeft = 0;
    __outputRight = 0;
    __strengthLeft = strength * PanLeft(pan);
    __strengthRight = strength * PanRight(pan);
    __repeats = args[2];
    __time = 0;
    __duration = args[3];
    return undefined;
}

namespace vibrate_class_pulse {
using Cells = MemberCells<7>::Cells;

using vibration_steps::PulseLevel;

// The update of an event whose members are not all reals, each read, change
// and store made as its Var makes it, errors included. Out of line: the
// update of reals then saves none of the registers this one needs.
[[gnu::noinline]] Value UpdateOfAnyKind(const Cells& own)
{
    const HeldMember timeMember(__time, own[0]), durationMember(__duration, own[1]), repeats(__repeats, own[2]),
        strengthLeft(__strengthLeft, own[3]), strengthRight(__strengthRight, own[4]),
        outputLeft(__outputLeft, own[5]), outputRight(__outputRight, own[6]);
    timeMember += delta_time / 1000;
    // An event of no length ends its one frame where a pulse ends (t = 1): the
    // quotient would be infinite and the sine of it no number.
    const double length = durationMember.Real();
    const double t = length > 0 ? timeMember.Real() / length : 1;
    // The end test, made while the cells are the ones found above (the
    // stores below could make a member the event has lost).
    const bool running = timeMember < durationMember;

    line(2);
    const double level = PulseLevel(t, repeats.Real());
    outputLeft = level * strengthLeft.Real();
    outputRight = level * strengthRight.Real();
    return running;
}
} // namespace vibrate_class_pulse

// __Update(): true while the event runs on.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassPulse(Args)
{
    // The event's members are found together, once for the update: nothing
    // in it adds a member to the event or removes one. Each event's cells are
    // kept from the frame before while its members stay the same.
    static MemberCells<7> cells;
    static const Var* const members[] = {&__time,          &__duration,   &__repeats,    &__strengthLeft,
                                         &__strengthRight, &__outputLeft, &__outputRight};
    const auto& own = cells.Of(SelfObject(), members);
    line(1);
    // Members that hold numbers, as the constructor made them, are worked on
    // as reals.
    const NumberCells<7> numbers{own};
    if (!numbers) [[unlikely]] return vibrate_class_pulse::UpdateOfAnyKind(own);
    return vibration_steps::PulseStep(
        {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], numbers[6]}, delta_time.Real() / 1000);
}

} // namespace game
