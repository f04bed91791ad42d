#pragma once
// Writer of the game-end code list "QVEN", in exactly the layout its reader
// expects (engine/Files/Run/Chunk_QVEN.h): u32 count, count i32 code indices
// in the order they run.

#include <cstdint>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

// Code indices must not be negative.
void GameEndChunk_Write(ChunkWriter& out, const std::vector<int32_t>& codeIndices);
