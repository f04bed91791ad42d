#pragma once
// One pixel read back from a surface, as the script value the pixel
// built-ins answer.

#include <cstdint>

struct RValue;

// Sets result to the real 0, then converts a pixel (not null) by its surface
// format: rgba8unorm and rgba4unorm as a packed colour number (red in bits
// 0-7, green 8-15, blue 16-23, alpha 24-31; 4-bit channels scaled to 0..255),
// r8unorm and rg8unorm as the raw number, the float formats (r16float,
// r32float, rgba16float, rgba32float) as an array of 4 channels (unused ones
// 0). Answers 1, 0 for a null pixel, or -1 (result left at 0) for a format
// it cannot convert.
int32_t SurfacePixel_ToValue(RValue* result, const void* pixel, uint32_t format);
