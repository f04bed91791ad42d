#pragma once
// The threshold setters: kind 2 sets all three entries of the array; kind 0
// or 1 sets its own and keeps entry 2 at the mean of entries 0 and 1.

#include "game/input/Input.h"

namespace game::input {

inline void SetPlayerThreshold(const kit::Value& thresholds, const kit::Value& kind, const kit::Value& value)
{
    if (kind == INPUT_THRESHOLD_KIND::BOTH_STICKS) {
        thresholds[0] = value;
        thresholds[1] = value;
        thresholds[2] = value;
        return;
    }
    thresholds[kind] = value;
    thresholds[2] = (thresholds[0].get() + thresholds[1].get()) * 0.5;
}

} // namespace game::input
