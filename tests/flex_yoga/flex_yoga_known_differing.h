#pragma once
// The seeds of the random trees the engine still lays out otherwise than the
// layout library, recorded with LH_FLEX_YOGA_RECORD=1.

#include <cstdint>

namespace {

constexpr uint32_t kKnownDiffering[] = {
    286, 298, 399, 452, 655, 740, 892, 1093, 1123, 1129, 1290, 1508, 1920, 2202, 2255, 3278,
    3487, 3614, 3843, 3949,
};

} // namespace
