#pragma once
// The strings chunk "STRG": every text of the game data. Layout
// (little-endian):
//
//   offset  size     field
//   0       u32      n, the number of texts
//   4       n x u32  image offset of text i (its first byte)
//   then the texts, each: u32 byte length L, L bytes, a NUL
//
// A text's offset points just past its length word, so any record can name a
// text by that offset and read it as NUL-terminated. Every text lies inside
// the chunk, its length word included, and its byte L is the NUL. The
// data-file builder writes every text that any chunk refers to here, each
// once (tools/datafile/StringChunkWriter.h).
//
// The reader checks every entry and keeps the table in place (no copies).

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Strg_HeaderBytes = 4;

bool STRG_Load(const FormChunk& chunk, std::string* error);

// The texts of the last STRG_Load (none before; forgotten by STRG_Reset).
int32_t STRG_Count();
// Text i inside the image with its byte length, or null outside 0 .. count - 1.
const char* STRG_Get(int32_t index, uint32_t* length = nullptr);
void STRG_Reset();
