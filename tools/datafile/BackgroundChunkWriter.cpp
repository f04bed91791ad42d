/*
 * Writes the tile-set chunk in two passes, because a record points at data that is placed later.
 * The first pass emits the count, a table of record offsets and the records, and returns the
 * positions of the entry fields it left open. The second pass fills those fields, so it must run
 * on the same writer once the texture-page base is known.
 */
#include "tools/datafile/BackgroundChunkWriter.h"

#include "tools/datafile/TextureChunkWriter.h"

BackgroundChunkEntryFields BackgroundChunk_Write(ChunkWriter& out, const std::vector<BackgroundChunkTileSet>& sets,
                                                 StringTable& strings)
{
    BackgroundChunkEntryFields fields;
    out.U32(static_cast<uint32_t>(sets.size()));
    std::vector<uint32_t> table;
    for (size_t i = 0; i < sets.size(); ++i) table.push_back(out.Reserve32());
    for (size_t i = 0; i < sets.size(); ++i) {
        const BackgroundChunkTileSet& s = sets[i];
        // With 4 tiles of 3 frames, exactly 12 frames must be given; version 1 skips this check
        // since its frames are never written.
        if (s.version >= 2 && s.frames.size() != static_cast<size_t>(s.tileCount) * static_cast<size_t>(s.framesPerTile)) {
            throw ChunkWriteError("tile set \"" + s.name + "\": the frame table needs tile count x frames per tile entries");
        }
        out.Align(4);
        out.PatchOffset(table[i], out.Size());
        strings.Ref(out, s.name);
        out.U32(0);
        out.U32(0);
        out.U32(s.preload ? 1 : 0);
        const uint32_t entryAt = out.Reserve32();
        // A negative index is not recorded, so the patch pass never touches that field.
        if (s.textureEntry >= 0) {
            fields.positions.push_back(entryAt);
            fields.entries.push_back(s.textureEntry);
        }
        out.I32(s.version);
        if (s.version < 2) continue;
        // The list order is the order in the file.
        for (int32_t v : {s.tileWidth, s.tileHeight, s.horizontalSeparator, s.verticalSeparator, s.borderX, s.borderY,
                          s.columns, s.framesPerTile, s.tileCount, s.sprite}) {
            out.I32(v);
        }
        out.U64(s.frameLength);
        for (uint32_t frame : s.frames) out.U32(frame);
    }
    return fields;
}

void BackgroundChunk_PatchEntries(ChunkWriter& out, const BackgroundChunkEntryFields& fields, uint32_t tpagBase,
                                  size_t entryCount)
{
    for (size_t i = 0; i < fields.positions.size(); ++i) {
        const auto entry = static_cast<uint32_t>(fields.entries[i]);
        // Valid indexes run from 0 to entryCount - 1.
        if (entry >= entryCount) throw ChunkWriteError("tile set names texture-page entry " + std::to_string(entry) +
                                                       ", which the project lacks");
        out.Patch32(fields.positions[i], TexturePageChunk_RecordOffset(tpagBase, entry));
    }
}
