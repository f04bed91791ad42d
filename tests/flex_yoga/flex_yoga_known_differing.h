#pragma once
// The seeds of the random trees the engine still lays out otherwise than the
// layout library, recorded with LH_FLEX_YOGA_RECORD=1.

#include <cstdint>

namespace {

constexpr uint32_t kKnownDiffering[] = {
    3614,
};

} // namespace
