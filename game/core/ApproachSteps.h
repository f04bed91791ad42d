#pragma once
// approach's steps, for callers that step a number each frame (a camera's
// size, a speed): worked out in place of the script's call when the value is
// a number, since then nothing in them can fail and the call's frame is
// never seen; any other value takes the script, whose frame an error names.
//
//   qv[cam_h] = core::approach_number(h, kCamH, kStep);

#include "game/kit/Kit.h"
#include "game/kit/Maths.h"
#include "gen/CodeUnits.h"

namespace game::core {

// approach(value, target, step): the script's own steps for a number (toward
// the target by the step, never past it, by the script's comparison, so a
// value within its epsilon below the target counts as there).
inline kit::Value approach_number(const kit::Value& value, double target, double step)
{
    if (!value.IsReal()) return game::approach(value, target, step);
    const kit::Value to(target), by(step);
    if (value < to) return kit::min(value + by, to);
    return kit::max(value - by, to);
}

} // namespace game::core
