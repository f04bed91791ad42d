#pragma once
// Decoding of BC1, BC2 and BC3 blocks to RGBA8 pixels on the CPU, for
// devices that cannot sample them. Colours are expanded from 5:6:5 by
// repeating their top bits; the in-between colours and alphas are the
// integer averages GPUs commonly give.

#include <cstdint>

// Decodes a width x height image stored as rows of 4 x 4 blocks of surface
// format 1-5 into out (width x height x 4 bytes, rows top-down). False, with
// out untouched, for another format or when `size` bytes do not hold every
// block.
bool BlockDecode_ToRGBA8(uint32_t format, const void* blocks, uint64_t size, int32_t width, int32_t height,
                         uint8_t* out);
