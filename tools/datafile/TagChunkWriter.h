#pragma once
// Writer of the asset-tag chunk "TAGS", in exactly the layout its reader
// expects (engine/Files/Tags/Tags_Load.h).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct TagChunkEntry {
    int32_t kind = 0;  // asset kind, 0 .. 13 (not 12)
    int32_t index = 0; // asset index; scripts by function id (100000 + slot)
    std::vector<std::string> tags;
};

void TagChunk_Write(ChunkWriter& out, const std::vector<TagChunkEntry>& entries, StringTable& strings);
