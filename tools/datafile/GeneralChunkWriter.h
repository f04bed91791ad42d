#pragma once
// Writer of the general header "GEN8", in exactly the layout its reader
// expects (engine/Files/Run/Chunk_GEN8.h). Empty texts are written as 0.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct GeneralChunkInfo {
    uint8_t flags = 0;         // bit 0: built without debugging
    uint8_t version = 17;      // format and bytecode version
    std::string gameName;
    std::string displayName;
    std::string projectName;
    int32_t gameId = 0;
    uint32_t infoFlags = 0;
    double fps = 30;
    // GameDataProject_Build raises it to the highest placed instance id.
    int32_t lastInstanceId = 100000;
    int32_t lastTileId = 10000000;
    uint64_t usageMask = ~uint64_t{0}; // written from version 12
    std::vector<int32_t> roomOrder;
};

// Writes a GEN8 payload into out (which starts empty).
void GeneralChunk_Write(ChunkWriter& out, const GeneralChunkInfo& info, StringTable& strings);
