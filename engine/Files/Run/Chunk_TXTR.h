#pragma once
// The texture pages, chunk "TXTR". Layout (little-endian):
//   0   u32  entry count
//   4   count entries of 28 bytes: u32 flags (bit 0: scalable), u32 mip
//       levels, u32 data size, u32 width, u32 height, u32 position in its
//       texture group, u32 data offset (the image offset of the stored image
//       bytes; 0: the page lives in a file outside the game data)
//   then the stored image bytes the entries point at.
// Every entry's data must lie inside the chunk. An entry with data becomes a
// texture slot over those bytes (decoded when first drawn); one without
// takes its size from the entry and gets its texture when its group loads.
// Then every texture-page entry's texture index (Chunk_TPAG.h) becomes the
// texture id made for it ("what!!!!" is logged for an index the chunk does
// not have), and the texture groups learn their slots.
//
// Every entry is checked before any slot is made: a count or data range
// that does not fit fails the load naming the chunk and the offset.
// The builder writes exactly this layout (tools/datafile/TextureChunkWriter.h).

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Txtr_HeaderBytes = 4;
constexpr uint32_t Txtr_EntryBytes = 28;
constexpr uint32_t Txtr_FlagScalable = 0x1;

bool TXTR_Load(const FormChunk& chunk, std::string* error);

// The texture id made for texture-chunk entry index, -1 when there is none.
int32_t TXTR_TextureId(int32_t index);
int32_t TXTR_Count();
void TXTR_Reset();
