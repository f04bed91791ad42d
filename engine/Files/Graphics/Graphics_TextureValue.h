#pragma once
// Texture values as scripts pass them to submits and sampler stages: a
// texture id, -1 for none, or (at or above the texture table's capacity) a
// texture-page entry the engine handed out, standing for its page.
// Main thread only.

#include <cstdint>

struct NativeTexture;

enum class TextureValueKind : uint8_t {
    None,    // -1: no texture
    Texture, // a texture in use (its native texture may still be loading)
    Invalid, // names no texture
};

// What the value names; for a texture, the native texture to draw with
// (null while its group loads), its load started when needed.
TextureValueKind GR_Texture_FromValue(int64_t value, NativeTexture** native);
// The texture id a value names, -1 for none or an invalid value.
int32_t GR_Texture_IdFromValue(int64_t value);
