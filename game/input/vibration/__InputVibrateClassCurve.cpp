// __InputVibrateClassCurve(strength, curve, pan, duration, force): speeds read
// from an animation curve over a duration: one channel drives both motors,
// two channels the left and the right one.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"
#include "game/kit/CurveEvaluate.h"
#include "game/kit/HeldMember.h"
#include "game/kit/MemberCells.h"
#include "game/kit/NumberCells.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace vibrate_class_curve {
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
    const RValue* held = curve.Peek();
    if (held != nullptr && held->Kind() == KIND_STRUCT && held->pObj != nullptr) return Value::Object(held->pObj);
    return curve.get();
}
} // namespace vibrate_class_curve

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

// __Update(): true while the event runs on.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassCurve(Args)
{
    using vibrate_class_curve::Clamp01;
    using vibrate_class_curve::HeldCurve;
    // The event's members are found together, once for the update: nothing
    // in it adds a member to the event or removes one. Each event's cells are
    // kept from the frame before while its members stay the same.
    static MemberCells<7> cells;
    static const Var* const members[] = {&__time,       &__duration,    &__strengthLeft, &__strengthRight,
                                         &__outputLeft, &__outputRight, &__curve};
    const auto& own = cells.Of(SelfObject(), members);
    line(1);
    // An event of no length plays the curve's end on its one frame: the
    // quotient would be infinite (or 0 / 0) and give the motors no number.
    // The end test is made while the cells are the ones found above (the
    // stores below could make a member the event has lost). Members that hold
    // numbers, as the constructor made them, are worked on as reals.
    double t = 1;
    bool running = false;
    if (const NumberCells<2> numbers{own}) [[likely]] {
        const NumberCell time = numbers[0], duration = numbers[1];
        time += delta_time.Real() / 1000;
        if (duration > 0) t = time / duration;
        running = less(time, duration);
    } else {
        const HeldMember timeMember(__time, own[0]), durationMember(__duration, own[1]);
        timeMember += delta_time / 1000;
        const double length = durationMember.Real();
        if (length > 0) t = timeMember.Real() / length;
        running = timeMember < durationMember;
    }

    line(2);
    const HeldMember curveMember(__curve, own[6]);
    const Value curve = HeldCurve(curveMember);
    // The curve is told apart once for the count and the channel read below.
    const CurveChannels channels(curve);
    const int n = channels.count().Int();
    const HeldMember strengthLeft(__strengthLeft, own[2]), strengthRight(__strengthRight, own[3]),
        outputLeft(__outputLeft, own[4]), outputRight(__outputRight, own[5]);
    if (n == 1) {
        line(3);
        const double v = Clamp01(channels.evaluate(0, t));
        // Both motors get the one level times their strength: the product
        // the scaling below would make of the level stored first. The cells
        // are looked at again: reading a curve that is not a plain curve can
        // run code of its own.
        line(6);
        if (const NumberCells<6> numbers{own}) [[likely]] {
            numbers[4] = v * numbers[2];
            numbers[5] = v * numbers[3];
            return running;
        }
        outputLeft = Value(v) * strengthLeft;
        outputRight = Value(v) * strengthRight;
        return running;
    }
    line(4);
    const Value leftChannel = animcurve_get_channel(curve, 0);
    if (leftChannel != -1) outputLeft = Clamp01(animcurve_channel_evaluate(leftChannel, t));
    line(5);
    const Value rightChannel = animcurve_get_channel(curve, 1);
    if (rightChannel != -1) outputRight = Clamp01(animcurve_channel_evaluate(rightChannel, t));

    line(6);
    outputLeft *= strengthLeft.get();
    outputRight *= strengthRight.get();
    return running;
}

} // namespace game
