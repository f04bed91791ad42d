#pragma once
// Real-to-integer conversions that stay defined for every input: NaN gives
// 0 and values beyond the target's range give its nearest end.

#include <cmath>
#include <cstdint>
#include <limits>

template <class Int>
Int AL_Truncate(double value)
{
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}
