#pragma once
// The step every ramp of the sound library takes: a value moves toward its
// target by at most delta × speed per update. The step is the script's
// clamp(target − value, −delta × speed, delta × speed), min(high, max(low,
// x)), in which a bound that is not a number (0 × infinity) lets the
// difference through: an infinite speed lands on the target in one update,
// a delta of 0 included. (std::clamp and std::max would not pass NaN so.)

#include "game/kit/Kit.h"

namespace game {

inline double PlatterClamp(double x, double low, double high)
{
    if (low > x) x = low;
    if (high < x) x = high;
    return x;
}

// The value after one update toward target.
inline kit::Value PlatterRamp(const kit::Value& value, const kit::Value& target, const kit::Value& delta,
                              const kit::Value& speed)
{
    const double v = value.Real();
    const double bound = delta.Real() * speed.Real();
    return v + PlatterClamp(target.Real() - v, -bound, bound);
}

} // namespace game
