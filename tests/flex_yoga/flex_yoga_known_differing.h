#pragma once
// The seeds of the random trees the engine still lays out otherwise than the
// layout library, recorded with LH_FLEX_YOGA_RECORD=1.

#include <cstdint>

namespace {

constexpr uint32_t kKnownDiffering[] = {
    50, 168, 286, 298, 396, 399, 423, 452, 491, 563, 615, 616, 625, 655, 740, 759,
    780, 892, 917, 958, 1093, 1123, 1129, 1290, 1508, 1846, 1920, 2088, 2202, 2244, 2255, 2595,
    2601, 2720, 2823, 3140, 3235, 3278, 3487, 3614, 3650, 3780, 3843, 3915, 3949, 3969,
};

} // namespace
