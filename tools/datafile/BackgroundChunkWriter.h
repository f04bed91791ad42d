#pragma once
// Writer of the background chunk "BGND" (tile sets), in exactly the layout
// its reader expects (engine/Files/Background/Background_Main.h). A record
// names its texture-page entry by index; the texture-page chunk comes later
// in the file, so the entry fields are patched once its place is known.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct BackgroundChunkTileSet {
    std::string name;
    bool preload = false;
    int32_t textureEntry = -1; // index into the texture-page entries, -1 none
    int32_t version = 2;       // 1 writes no tile-set fields
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t horizontalSeparator = 0, verticalSeparator = 0;
    int32_t borderX = 0, borderY = 0;
    int32_t columns = 0;
    int32_t framesPerTile = 0;
    int32_t tileCount = 0;
    int32_t sprite = -1;
    uint64_t frameLength = 0; // microseconds
    std::vector<uint32_t> frames; // tileCount x framesPerTile
};

// Where each record's texture-page entry field lies, for the patch.
struct BackgroundChunkEntryFields {
    std::vector<uint32_t> positions;
    std::vector<int32_t> entries;
};

BackgroundChunkEntryFields BackgroundChunk_Write(ChunkWriter& out, const std::vector<BackgroundChunkTileSet>& sets,
                                                 StringTable& strings);
// Patches the entry fields with the image offsets of the texture-page
// records written at tpagBase (an entry the project lacks is refused).
void BackgroundChunk_PatchEntries(ChunkWriter& out, const BackgroundChunkEntryFields& fields, uint32_t tpagBase,
                                  size_t entryCount);
