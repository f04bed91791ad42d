// __InputVibrateClassADSR(peakStrength, sustainLevel, pan, attack, decay,
// sustain, release, force): an envelope that rises to the peak, falls to the
// sustain level, holds it and falls to silence, each phase for its own time.
// At most one phase ends per frame; the time past its end is carried into
// the next.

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

Value Script___InputVibrateClassADSR(Args args)
{
    statics([](const Value& s) { s[__Update] = method(undefined, anon_40_1_40_qvl_Script___InputVibrateClassADSR); });
    const double peak = args[0].Real();
    const double pan = args[2].Real();
    line(1);
    __force = args[7];
    __outputLeft = 0;
    __outputRight = 0;
    __strengthLeft = peak * PanLeft(pan);
    __strengthRight = peak * PanRight(pan);
    __sustainLevel = args[1];
    __pan = args[2];
    __attack = args[3];
    __decay = args[4];
    __sustain = args[5];
    __release = args[6];
    __phase = 0;
    __timeInPhase = 0;
    return undefined;
}

namespace vibrate_class_adsr {
using Cells = MemberCells<11>::Cells;

// The update of an event whose members are not all reals, each read, change
// and store made as its Var makes it, errors included. Out of line: the
// update of reals then saves none of the registers this one needs.
[[gnu::noinline]] Value UpdateOfAnyKind(const Cells& own)
{
    const Value step = delta_time / 1000;
    const HeldMember timeInPhaseMember(__timeInPhase, own[0]), sustainLevelMember(__sustainLevel, own[1]),
        phaseMember(__phase, own[2]), strengthLeft(__strengthLeft, own[3]), strengthRight(__strengthRight, own[4]),
        outputLeft(__outputLeft, own[5]), outputRight(__outputRight, own[6]);
    timeInPhaseMember += step;

    line(2);
    const double sustainLevel = sustainLevelMember.Real();
    double start = 0, end = 0, duration = infinity;
    // The phase is read once: only the step below changes it.
    Value phase = phaseMember.get();
    switch (phase.Int()) {
    case 0: start = 0; end = 1; duration = HeldMember(__attack, own[7]).Real(); break;
    case 1: start = 1; end = sustainLevel; duration = HeldMember(__decay, own[8]).Real(); break;
    case 2: start = sustainLevel; end = sustainLevel; duration = HeldMember(__sustain, own[9]).Real(); break;
    case 3: start = sustainLevel; end = 0; duration = HeldMember(__release, own[10]).Real(); break;
    default: break;
    }

    // A phase of no length gives its end level at once (also on a frame that
    // took no time, where the quotient would be 0 / 0).
    line(3);
    const double timeInPhase = timeInPhaseMember.Real();
    double position = duration > 0 ? timeInPhase / duration : 1;
    position = position < 0 ? 0 : (position > 1 ? 1 : position);
    const double level = start + (end - start) * position;
    outputLeft = level * strengthLeft.Real();
    outputRight = level * strengthRight.Real();

    line(4);
    if (Value(timeInPhase) > Value(duration)) {
        timeInPhaseMember = timeInPhase - duration;
        phase += 1;
        phaseMember = phase;
    }
    return phase <= 3;
}
} // namespace vibrate_class_adsr

// __Update(): true while the release phase has not ended.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassADSR(Args)
{
    // The event's members are found together, once for the update: nothing
    // in it adds a member to the event or removes one. Each event's cells are
    // kept from the frame before while its members stay the same.
    static MemberCells<11> cells;
    static const Var* const members[] = {&__timeInPhase,   &__sustainLevel, &__phase,       &__strengthLeft,
                                         &__strengthRight, &__outputLeft,   &__outputRight, &__attack,
                                         &__decay,         &__sustain,      &__release};
    const auto& own = cells.Of(SelfObject(), members);
    line(1);
    // Members that hold numbers, as the constructor made them, are worked on
    // as reals.
    const NumberCells<11> numbers{own};
    if (!numbers) [[unlikely]] return vibrate_class_adsr::UpdateOfAnyKind(own);
    return vibration_steps::EnvelopeStep({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5],
                                          numbers[6], numbers[7], numbers[8], numbers[9], numbers[10]},
                                         delta_time.Real() / 1000);
}

} // namespace game
