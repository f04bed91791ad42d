#pragma once
// What byte buffers need of surfaces, as one table: whether a surface
// exists, its size, the format of its colour texture, and reading and
// writing its colour and depth contents whole. The surface table is not
// built yet, so the table in use knows no surface and the buffer built-ins
// answer "surface does not exist"; the surface code installs its own table
// when it lands (tests install fakes). Main thread only.

#include <cstdint>

struct SurfaceBufferAccess {
    bool (*exists)(int32_t surface);
    // -1 when the surface does not exist.
    int32_t (*width)(int32_t surface);
    int32_t (*height)(int32_t surface);
    // Texture format code of the colour texture (6 rgba8unorm, 8 depth,
    // 9 r16float, 10 r32float, 11 rgba4unorm, 12 r8unorm, 13 rg8unorm,
    // 14 rgba16float, 15 rgba32float), -1 when there is none.
    int32_t (*format)(int32_t surface);
    // The width x height pixels in a new memory-manager block, rows top to
    // bottom with no bytes between them; null when they cannot be read.
    uint8_t* (*readPixels)(int32_t surface);
    // One float (0..1) per pixel in a new memory-manager block, or null.
    float* (*readDepth)(int32_t surface);
    // Replaces the pixels (rows as readPixels gives them) and marks the
    // texture as holding contents, so that drawing to it later does not
    // clear them.
    bool (*writePixels)(int32_t surface, const uint8_t* pixels);
    // Writes one little-endian float per pixel, read from bytes that need
    // not be aligned for a float, into the depth (clamped to 0..1); false
    // when the depth cannot be written.
    bool (*writeDepth)(int32_t surface, const uint8_t* depth);
};

const SurfaceBufferAccess& Surface_GetBufferAccess();
// Installs a table (kept by pointer); null goes back to the one that knows
// no surface.
void Surface_SetBufferAccess(const SurfaceBufferAccess* access);
