#pragma once
// The program's built-in image table (the layout ImageDecode.h reads): 17
// stored images. Entries 1-14 are the particle shapes, 64 x 64 white pixels
// with the shape in alpha; the other entries hold no picture of ours yet and
// are blank images of their sizes (0: 64 x 64, 15: 256 x 128, 16: 1 x 1).

#include <cstdint>

constexpr int32_t BuiltinImages_Count = 17;
constexpr int32_t BuiltinImages_FirstParticleShape = 1;

// The table, assembled on first use and kept for the run.
const void* BuiltinImages_Table();
