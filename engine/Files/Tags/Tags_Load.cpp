/*
 * Reads asset tags from a chunk in two passes. The first parses the entries into a temporary list,
 * checking each count, kind, index and text against the bytes that remain; the second passes the
 * list to Tags_Add in stored order. A failed check ends the load with false before the second pass
 * starts.
 */
#include "engine/Files/Tags/Tags_Load.h"

#include <cinttypes>
#include <cstdint>
#include <vector>

#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Tags/Tags.h"

namespace {

// Holds one parsed entry between the two passes; the tag pointers are only borrowed until Tags_Add
// takes them as strings.
struct TagEntry {
    int32_t kind;
    int32_t index;
    std::vector<const char*> tags;
};

} // namespace

bool TAGS_Load(const FormChunk& chunk, std::string* error)
{
    // Clearing first means that an absent chunk, or one that fails a check, leaves an empty table
    // rather than the previous tags.
    Tags_Clear();
    if (!chunk.present) return true;
    const uint8_t* payload = chunk.payload;
    const uint64_t size = chunk.size;
    if (size < 4) return Chunk_Fail(error, chunk, chunk.offset, "payload of %" PRIu64 " bytes has no entry count", size);
    const uint32_t count = Chunk_LoadU32(payload);
    uint64_t at = 4;
    // 12 bytes is the smallest entry, one without tags, so 28 bytes allow at most (28 - 4) / 12 =
    // 2. This bounds the allocation below.
    if (count > (size - at) / 12) {
        return Chunk_Fail(error, chunk, chunk.offset, "%" PRIu32 " entries do not fit in %" PRIu64 " bytes", count,
                          size - at);
    }
    // Everything is checked before the table changes: a corrupt chunk leaves
    // no half of its tags behind.
    std::vector<TagEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entryAt = chunk.offset + at;
        // The tag lists of earlier entries use up bytes that the first check counted for entries,
        // so the room is tested again.
        if (size - at < 12) {
            return Chunk_Fail(error, chunk, entryAt, "entry %" PRIu32 " runs past the end of the chunk", i);
        }
        const uint32_t kind = Chunk_LoadU32(payload + at);
        const uint32_t index = Chunk_LoadU32(payload + at + 4);
        const uint32_t tagCount = Chunk_LoadU32(payload + at + 8);
        at += 12;
        if (kind >= static_cast<uint32_t>(AssetKind_Count) || kind == static_cast<uint32_t>(AssetKind_Tilemap)) {
            return Chunk_Fail(error, chunk, entryAt, "entry %" PRIu32 " names asset kind %" PRIu32 ", which has no assets",
                              i, kind);
        }
        if (index > static_cast<uint32_t>(INT32_MAX)) {
            return Chunk_Fail(error, chunk, entryAt + 4, "entry %" PRIu32 " names asset index %" PRIu32, i, index);
        }
        // Dividing the remaining bytes avoids the overflow that tagCount * 4 could have.
        if (tagCount > (size - at) / 4) {
            return Chunk_Fail(error, chunk, entryAt + 8, "entry %" PRIu32 " lists %" PRIu32 " tags in %" PRIu64 " bytes",
                              i, tagCount, size - at);
        }
        TagEntry& entry = entries[i];
        entry.kind = static_cast<int32_t>(kind);
        entry.index = static_cast<int32_t>(index);
        entry.tags.resize(tagCount);
        for (uint32_t t = 0; t < tagCount; ++t) {
            if (!Chunk_Text(error, chunk, chunk.offset + at, "tag", Chunk_LoadU32(payload + at), &entry.tags[t])) {
                return false;
            }
            at += 4;
        }
    }
    for (const TagEntry& entry : entries) {
        for (const char* tag : entry.tags) Tags_Add(entry.kind, entry.index, tag);
    }
    return true;
}
