// __InputVibrateClassCurve(strength, curve, pan, duration, force): speeds read
// from an animation curve over a duration: one channel drives both motors,
// two channels the left and the right one.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"
#include "game/input/vibration/VibrationSteps.h"
#include "game/kit/Cells.h"
#include "game/kit/CurveEvaluate.h"
#include "game/kit/HeldMember.h"
#include "game/kit/MemberCells.h"
#include "game/kit/NumberCells.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputVibrateClassCurve(Args args)
{
    statics([](const Value& s) { s[__Update] = method(undefined, anon_40_1_40_qvl_Script___InputVibrateClassCurve); });
    const double strength = args[0].Real();
    const double pan = args[2].Real();
    line(1);
    __force = args[4];
    __outputLeft = 0;
    __outputRight = 0;
    __strengthLeft = strength * PanLeft(pan);
    __strengthRight = strength * PanRight(pan);
    __curve = args[1];
    __time = 0;
    __duration = args[3];
    return undefined;
}

namespace vibrate_class_curve {
using Cells = MemberCells<7>::Cells;

inline double Clamp01(const Value& v)
{
    const double x = v.Real();
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

// The curve the event holds, read where it lives: a counted copy of a struct
// runs the collector's write barrier on every update, which a value living
// only for the update does not need (the collector never runs inside script
// code, and the event keeps the curve). Anything but a set struct is read
// as the variable reads it.
inline Value HeldCurve(const HeldMember& curve)
{
    const Cell* held = curve.Peek();
    if (holds_struct(held)) return struct_in(*held);
    return curve.get();
}

// The clock's step and the end test of an event whose time and duration are
// not both reals, each made as the Vars make them, errors included; t is
// left as it is for an event of no length. Out of line, as the two below:
// the update of reals then saves none of the registers these need.
[[gnu::noinline]] bool StepOfAnyKind(const Cells& own, double* t)
{
    const HeldMember timeMember(__time, own[0]), durationMember(__duration, own[1]);
    timeMember += delta_time / 1000;
    const double length = durationMember.Real();
    if (length > 0) *t = timeMember.Real() / length;
    return timeMember < durationMember;
}

// The one channel's level times each motor's strength, for strengths or
// outputs that are not all reals.
[[gnu::noinline]] void ScaleOfAnyKind(const Cells& own, double level)
{
    const HeldMember strengthLeft(__strengthLeft, own[2]), strengthRight(__strengthRight, own[3]),
        outputLeft(__outputLeft, own[4]), outputRight(__outputRight, own[5]);
    outputLeft = Value(level) * strengthLeft;
    outputRight = Value(level) * strengthRight;
}

// A curve of other than one channel: channel 0 drives the left motor and
// channel 1 the right one, each where it exists; then each output times its
// motor's strength.
[[gnu::noinline]] void EachChannel(const Cells& own, const Value& curve, double t)
{
    const HeldMember strengthLeft(__strengthLeft, own[2]), strengthRight(__strengthRight, own[3]),
        outputLeft(__outputLeft, own[4]), outputRight(__outputRight, own[5]);
    line(4);
    const Value leftChannel = animcurve_get_channel(curve, 0);
    if (leftChannel != -1) outputLeft = Clamp01(animcurve_channel_evaluate(leftChannel, t));
    line(5);
    const Value rightChannel = animcurve_get_channel(curve, 1);
    if (rightChannel != -1) outputRight = Clamp01(animcurve_channel_evaluate(rightChannel, t));

    line(6);
    outputLeft *= strengthLeft.get();
    outputRight *= strengthRight.get();
}
} // namespace vibrate_class_curve

// __Update(): true while the event runs on.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassCurve(Args)
{
    using namespace vibrate_class_curve;
    // The event's members are found together, once for the update: nothing
    // in it adds a member to the event or removes one. Each event's cells are
    // kept from the frame before while its members stay the same; they are
    // kept here by value, as reading a curve that is not a plain curve can
    // run code that finds other structs' cells at this site.
    static MemberCells<7> cells;
    static const Var* const members[] = {&__time,       &__duration,    &__strengthLeft, &__strengthRight,
                                         &__outputLeft, &__outputRight, &__curve};
    const Cells own = cells.Of(SelfObject(), members);
    line(1);
    // An event of no length plays the curve's end on its one frame: the
    // quotient would be infinite (or 0 / 0) and give the motors no number.
    // The end test is made while the cells are the ones found above (the
    // stores below could make a member the event has lost). Members that hold
    // numbers, as the constructor made them, are worked on as reals.
    double t = 1;
    bool running = false;
    if (const NumberCells<2> numbers{own}) [[likely]] {
        running = vibration_steps::CurveClock(numbers[0], numbers[1], delta_time.Real() / 1000, &t);
    } else {
        running = StepOfAnyKind(own, &t);
    }

    line(2);
    const HeldMember curveMember(__curve, own[6]);
    const Value curve = HeldCurve(curveMember);
    // The curve is told apart once for the count and the channel read below.
    const CurveChannels channels(curve);
    if (channels.count().Int() != 1) [[unlikely]] {
        EachChannel(own, curve, t);
        return running;
    }
    line(3);
    const double v = Clamp01(channels.evaluate(0, t));
    // Both motors get the one level times their strength: the product the
    // scaling of two channels would make of the level stored first. The
    // cells are looked at again: reading a curve that is not a plain curve
    // can run code of its own.
    line(6);
    if (const NumberCells<6> numbers{own}) [[likely]] {
        vibration_steps::CurveScale(v, numbers[2], numbers[3], numbers[4], numbers[5]);
    } else {
        ScaleOfAnyKind(own, v);
    }
    return running;
}

} // namespace game
