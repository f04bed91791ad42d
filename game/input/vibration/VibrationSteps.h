#pragma once
// The updates of the four vibration events on members that hold numbers,
// worked on as reals. Each event's __Update makes its step here once it has
// found its members and seen that they hold numbers; the player's mix makes
// the same step on the cells it already holds for an event whose update is
// its class's own, so that both give the same reals by the same arithmetic.
// step is delta_time / 1000, the frame's time in milliseconds.

#include <cmath>
#include <numbers>

#include "game/kit/CurveEvaluate.h"
#include "game/kit/NumberCells.h"

namespace game::vibration_steps {
using kit::NumberCell;

// Constant: true while the event runs on.
LH_KIT_INLINE inline bool ConstantStep(NumberCell time, NumberCell duration, double step)
{
    time += step;
    return kit::less(time, duration);
}

// Envelope: true while the release phase has not ended.
struct EnvelopeCells {
    NumberCell timeInPhase, sustainLevel, phase, strengthLeft, strengthRight, outputLeft, outputRight, attack, decay,
        sustain, release;
};
LH_KIT_INLINE inline bool EnvelopeStep(const EnvelopeCells& e, double step)
{
    e.timeInPhase += step;
    double start = 0, end = 0, duration = INFINITY;
    switch (e.phase.Int()) {
    case 0: start = 0; end = 1; duration = e.attack; break;
    case 1: start = 1; end = e.sustainLevel; duration = e.decay; break;
    case 2: start = e.sustainLevel; end = e.sustainLevel; duration = e.sustain; break;
    case 3: start = e.sustainLevel; end = 0; duration = e.release; break;
    default: break;
    }
    // A phase of no length gives its end level at once (also on a frame that
    // took no time, where the quotient would be 0 / 0).
    double position = duration > 0 ? e.timeInPhase / duration : 1;
    position = position < 0 ? 0 : (position > 1 ? 1 : position);
    const double level = start + (end - start) * position;
    e.outputLeft = level * e.strengthLeft;
    e.outputRight = level * e.strengthRight;
    if (kit::greater(e.timeInPhase, duration)) {
        e.timeInPhase = e.timeInPhase - duration;
        e.phase += 1;
    }
    return kit::less_equal(e.phase, 3);
}

// Curve, the clock: the time advanced, t its share of the duration (left as
// it is for an event of no length); true while the event runs on.
LH_KIT_INLINE inline bool CurveClock(NumberCell time, NumberCell duration, double step, double* t)
{
    time += step;
    if (duration > 0) *t = time / duration;
    return kit::less(time, duration);
}

// Curve, a one-channel curve's level at t, clamped to 0..1 (the channel
// evaluates in single precision, as the built-in does).
LH_KIT_INLINE inline double CurveLevel(kit::CurveChannel channel, double t)
{
    const double x = channel.evaluate(t);
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

// Curve, the outputs: both motors get the one level times their strength.
LH_KIT_INLINE inline void CurveScale(double level, NumberCell strengthLeft, NumberCell strengthRight,
                                     NumberCell outputLeft, NumberCell outputRight)
{
    outputLeft = level * strengthLeft;
    outputRight = level * strengthRight;
}

// Pulse: dsin(t * (360 * repeats - 180)) lifted to a level from 0 to 1.
LH_KIT_INLINE inline double PulseLevel(double t, double repeats)
{
    const double angle = t * (360 * repeats - 180);
    return 0.5 + 0.5 * std::sin(angle * (std::numbers::pi / 180));
}

// Pulse: true while the event runs on. An event of no length ends its one
// frame where a pulse ends (t = 1): the quotient would be infinite and the
// sine of it no number.
struct PulseCells {
    NumberCell time, duration, repeats, strengthLeft, strengthRight, outputLeft, outputRight;
};
LH_KIT_INLINE inline bool PulseStep(const PulseCells& p, double step)
{
    p.time += step;
    const double t = p.duration > 0 ? p.time / p.duration : 1;
    const bool running = kit::less(p.time, p.duration);
    const double level = PulseLevel(t, p.repeats);
    p.outputLeft = level * p.strengthLeft;
    p.outputRight = level * p.strengthRight;
    return running;
}

} // namespace game::vibration_steps
