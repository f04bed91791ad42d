#pragma once
// Writer of the options chunk "OPTN", in exactly the layout its reader
// expects (engine/Files/Run/Chunk_OPTN.h, which also numbers the bits).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct OptionsChunkInfo {
    uint64_t flags = 0;
    std::vector<std::pair<std::string, std::string>> values; // name, value text
};

// Writes an OPTN payload into out (which starts empty).
void OptionsChunk_Write(ChunkWriter& out, const OptionsChunkInfo& info, StringTable& strings);
