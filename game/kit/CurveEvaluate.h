#pragma once
// A curve's channel evaluated as game code evaluates it every frame:
//
//   curve_evaluate(curve, i, t)     animcurve_channel_evaluate(animcurve_get_channel(curve, i), t)
//
// Main thread only.

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// animcurve_channel_evaluate(animcurve_get_channel(curve, channel), t): a
// curve struct's channel of that index is evaluated where the curve keeps
// it, at a real t, without the two built-in calls. Anything else (a curve
// asset's number, an index out of range, a t that is no real), errors
// included, takes the two built-ins.
Value curve_evaluate(const Value& curve, int32_t channel, const Value& t);

} // namespace kit
