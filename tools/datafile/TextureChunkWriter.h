#pragma once
// Writers of the texture chunks, in exactly the layout their readers expect
// (engine/Files/Run/Chunk_TPAG.h, engine/Files/Run/Chunk_TXTR.h):
//   "TPAG": u32 count, then count 22-byte records of eleven i16 (x, y,
//           width, height, x offset, y offset, crop width, crop height,
//           untrimmed width, untrimmed height, texture index).
//   "TXTR": u32 count, count 28-byte entries {u32 flags (bit 0 scalable),
//           u32 mip levels, u32 data size, u32 width, u32 height, u32 group
//           position, u32 data offset (0: no data)}, then each entry's
//           stored image bytes, 4-byte aligned.

#include <cstdint>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct TexturePageRecord {
    int16_t x = 0, y = 0, width = 0, height = 0;
    int16_t xOffset = 0, yOffset = 0, cropWidth = 0, cropHeight = 0;
    int16_t untrimmedWidth = 0, untrimmedHeight = 0;
    int16_t texture = 0; // index into the texture chunk
};

struct TextureChunkPage {
    bool scalable = false;
    uint32_t mipLevels = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t groupPosition = 0;
    // Stored image bytes ("RAW ", PNG, ...); empty: the page has no data in
    // the game file.
    std::vector<uint8_t> data;
};

// The image offset of record i of a TPAG payload written at base.
uint32_t TexturePageChunk_RecordOffset(uint32_t base, uint32_t index);

void TexturePageChunk_Write(ChunkWriter& out, const std::vector<TexturePageRecord>& records);
void TextureChunk_Write(ChunkWriter& out, const std::vector<TextureChunkPage>& pages);

// A "RAW " stored image of 8-bit RGBA pixels (rows top-down).
std::vector<uint8_t> TextureChunk_RawImage(int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
