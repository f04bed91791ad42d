#pragma once
// What the flex layout's random-tree tests share: a seeded generator of our
// own, so the trees are the same on every standard library and compiler, and
// text-like content for measured leaves.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Files/Flex/Flex_Node.h"

namespace flex_test {

struct Rng {
    uint64_t state;
    uint32_t Next()
    {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, size_t N>
    T Pick(const T (&values)[N])
    {
        return values[Below(static_cast<int>(N))];
    }
};

// Text-like content of a natural width held in the node's context: words wrap
// into lines 10 high within the width offered.
inline flex::Size WrappedWords(flex::Node* node, float w, flex::MeasureMode wm, float, flex::MeasureMode)
{
    const float natural = *static_cast<const float*>(node->GetContext());
    const float width = wm == flex::MeasureMode::Undefined ? natural
                        : wm == flex::MeasureMode::Exactly ? w
                                                           : std::min(w, natural);
    const float lines = width >= natural ? 1.0f : std::ceil(natural / std::max(width, 1.0f));
    return {width, 10.0f * lines};
}

} // namespace flex_test
