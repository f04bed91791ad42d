/*
 * Serialises asset tags as a count and then one variable-length record per entry: kind, index, tag
 * count and a string-table reference per tag.
 */
#include "tools/datafile/TagChunkWriter.h"

void TagChunk_Write(ChunkWriter& out, const std::vector<TagChunkEntry>& entries, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the TAGS payload must start an empty writer");
    out.U32(static_cast<uint32_t>(entries.size()));
    for (const TagChunkEntry& entry : entries) {
        // Kinds run from 0 to 13 with a hole at 12; a throw here leaves the earlier entries in
        // out.
        if (entry.kind < 0 || entry.kind > 13 || entry.kind == 12) {
            throw ChunkWriteError("asset tags: kind " + std::to_string(entry.kind) + " has no assets");
        }
        if (entry.index < 0) throw ChunkWriteError("asset tags: asset index " + std::to_string(entry.index));
        out.U32(static_cast<uint32_t>(entry.kind));
        out.U32(static_cast<uint32_t>(entry.index));
        out.U32(static_cast<uint32_t>(entry.tags.size()));
        for (const std::string& tag : entry.tags) strings.Ref(out, tag);
    }
}
