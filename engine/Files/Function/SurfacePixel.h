#pragma once
// One pixel read back from a surface, as the script value the pixel
// built-ins answer. The least form the renderer's read-back needs until the
// graphics built-in group grows it: rgba8unorm pixels only.

#include <cstdint>

struct RValue;

// Sets result to the real 0, then, for a pixel (not null) of rgba8unorm
// surfaces, to the pixel word as an unsigned number (red in bits 0-7, green
// 8-15, blue 16-23, alpha 24-31). Answers 0, or -1 (result left at 0) for a
// format it cannot convert.
int32_t SurfacePixel_ToValue(RValue* result, const void* pixel, uint32_t format);
