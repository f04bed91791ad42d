#pragma once
// Small helpers the image readers share.

#include <cstdint>
#include <cstring>

inline uint32_t Image_ReadU32(const void* at)
{
    const auto* b = static_cast<const uint8_t*>(at);
    return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

// True for sides 1..Image_MaxSide.
bool Image_SidesFit(int64_t width, int64_t height);
// A cleared block of width x height 32-bit pixels (sides already checked).
uint8_t* Image_AllocPixels(int32_t width, int32_t height);
// Halves the image in place while the texture global scale (when halving
// is allowed) and both sides are 2 or more.
void Image_HalveByGlobalScale(uint8_t* pixels, int32_t* width, int32_t* height, bool halving);
