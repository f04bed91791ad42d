#pragma once
// The texture-page entries, chunk "TPAG": the rectangles of texture pages
// that sprites, fonts, backgrounds and tiles draw. Layout (little-endian):
//   0   u32  entry count
//   4   count records of 22 bytes, each eleven i16: x, y, width, height,
//       x offset, y offset, crop width, crop height, untrimmed width,
//       untrimmed height, texture (an index of the texture chunk "TXTR")
// Bytes after the records are padding. The records are read in place from
// the game-data image (which keeps them writable for the run); other chunks
// name an entry by the image offset of its record. The texture chunk, read
// after this one, turns each entry's texture index into a texture id.
//
// A count whose records do not fit the chunk, or records that do not start
// on a 2-byte boundary, fail the load naming the chunk and the offset.
// The builder writes exactly this layout (tools/datafile/TextureChunkWriter.h).

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

struct TexturePageEntry;

constexpr uint32_t Tpag_HeaderBytes = 4;
constexpr uint32_t Tpag_RecordBytes = 22;

bool TPAG_Load(const FormChunk& chunk, std::string* error);

int32_t TPAG_Count();
// The record at index, null outside 0 .. count - 1.
TexturePageEntry* TPAG_Get(int32_t index);
// The record whose address this is, or null when the address is not the
// start of one of the chunk's records.
TexturePageEntry* TPAG_EntryAt(uintptr_t address);
// Forgets the records (a new game-data image, tests).
void TPAG_Reset();
