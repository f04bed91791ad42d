#pragma once
// The seeds of the random trees the engine still lays out otherwise than the
// layout library, recorded with LH_FLEX_YOGA_RECORD=1.

#include <cstdint>

namespace {

constexpr uint32_t kKnownDiffering[] = {
    452, 740, 3278, 3487,
};

} // namespace
