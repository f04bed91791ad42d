#pragma once
// The colour of a vector fill's gradient at a ratio: the stops hold ratios
// 0..255 in ascending order, and the colour between two stops mixes each of
// its four bytes in 1/256 steps, so a lookup gives the same bytes wherever
// the gradient is sampled.

#include <cstdint>

struct GradientStop {
    int32_t ratio;   // 0..255
    uint32_t colour; // four bytes, each mixed on its own
};

// The ratio is clamped to 0..255; before the first stop the first colour,
// from the last stop on the last colour; 0 without stops.
uint32_t SWF_GradientColour(const GradientStop* stops, int32_t count, int32_t ratio);
