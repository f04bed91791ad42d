#pragma once
// Packs sprite frames onto one texture page for the data-file builder: each
// frame is trimmed to its pixels with alpha above 0 (a frame without any
// keeps one transparent pixel), the trimmed rectangles are laid in rows
// with a one-pixel gap, and each gets its texture-page record (the trim's
// place in the frame, its size, the frame's untrimmed size).

#include <cstdint>
#include <vector>

#include "tools/datafile/TextureChunkWriter.h"

struct SpriteSheetFrame {
    std::vector<uint8_t> rgba; // width x height, rows top-down
    int32_t width = 0, height = 0;
};

struct SpriteSheet {
    std::vector<uint8_t> rgba;
    uint32_t width = 0, height = 0;
    std::vector<TexturePageRecord> records; // one per frame, in order
};

// textureIndex: the page's index in the texture chunk. Throws
// ChunkWriteError when a frame is wider than the page may be.
SpriteSheet SpriteSheet_Pack(const std::vector<SpriteSheetFrame>& frames, int16_t textureIndex,
                             uint32_t maxWidth = 2048);
