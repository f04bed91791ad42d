/*
 * Makes a texture slot for each stored page and ties the page entries to the resulting ids.
 * TXTR_Load works in passes: it checks all entries, creates the slots while filling Ids, rewrites
 * the records held by the TPAG reader, then updates the texture groups. TPAG_Load must have run on
 * the same image before, since the rewrite goes through its records.
 */
#include "engine/Files/Run/Chunk_TXTR.h"

#include <cinttypes>
#include <cstdint>
#include <vector>

#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/GameData.h"

namespace {

struct Entry {
    uint32_t flags, mipLevels, dataSize, width, height, groupPosition, dataOffset;
};

// Texture ids by position in the chunk; entry i of the chunk has its id at Ids[i].
std::vector<int32_t> Ids;

Entry ReadEntry(const uint8_t* p)
{
    return {Chunk_LoadU32(p),      Chunk_LoadU32(p + 4),  Chunk_LoadU32(p + 8), Chunk_LoadU32(p + 12),
            Chunk_LoadU32(p + 16), Chunk_LoadU32(p + 20), Chunk_LoadU32(p + 24)};
}

} // namespace

bool TXTR_Load(const FormChunk& chunk, std::string* error)
{
    TXTR_Reset();
    if (chunk.size < Txtr_HeaderBytes) {
        return Chunk_Fail(error, chunk, chunk.offset, "%" PRIu32 " bytes, too few for the entry count", chunk.size);
    }
    const uint32_t count = Chunk_LoadU32(chunk.payload);
    const uint64_t needed = uint64_t{count} * Txtr_EntryBytes;
    if (needed > chunk.size - Txtr_HeaderBytes) {
        return Chunk_Fail(error, chunk, chunk.offset,
                          "entry count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu32 " remain", count, needed,
                          chunk.size - Txtr_HeaderBytes);
    }
    // Nothing is made until every entry has been checked.
    std::vector<Entry> entries;
    entries.reserve(count);
    const uint64_t chunkEnd = chunk.offset + chunk.size;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = Txtr_HeaderBytes + uint64_t{i} * Txtr_EntryBytes;
        const Entry e = ReadEntry(chunk.payload + at);
        // The order matters: the subtraction could wrap if the offset were not known to be at most
        // chunkEnd. With chunkEnd 1000 and offset 990, 10 bytes fit and 11 are refused. Offset 0
        // skips the range test, as such a page has no data here.
        if (e.dataOffset != 0 && (e.dataOffset < chunk.offset || e.dataOffset > chunkEnd ||
                                  e.dataSize > chunkEnd - e.dataOffset)) {
            // The 24 is the place of the data offset within the 28-byte entry; the size error
            // below uses 12, the place of the width.
            return Chunk_Fail(error, chunk, chunk.offset + at + 24,
                              "entry %" PRIu32 ": data of %" PRIu32 " bytes at offset %" PRIu32
                              " does not lie inside the chunk",
                              i, e.dataSize, e.dataOffset);
        }
        // The slot keeps sizes as int32_t, so larger values would not survive the casts below.
        if (e.width > INT32_MAX || e.height > INT32_MAX) {
            return Chunk_Fail(error, chunk, chunk.offset + at + 12,
                              "entry %" PRIu32 ": size %" PRIu32 " x %" PRIu32 " is too large", i, e.width, e.height);
        }
        entries.push_back(e);
    }

    Ids.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        uint8_t* data = e.dataOffset != 0 ? GameData_Base() + e.dataOffset : nullptr;
        const int32_t id = GR_Texture_CreateFromImageEx(data, e.dataSize, (e.flags & Txtr_FlagScalable) != 0);
        TextureSlot* slot = GR_Texture_Get(id);
        slot->pageIndex = static_cast<int32_t>(i);
        slot->groupPosition = e.groupPosition;
        slot->mipLevels = e.mipLevels;
        // Without image bytes the entry is the only source of the size. The inverses are 1 / size,
        // so a width of 256 gives 0.00390625; a size of 0 gives 1 to avoid a division by zero.
        if (data == nullptr) {
            slot->width = slot->nativeWidth = static_cast<int32_t>(e.width);
            slot->height = slot->nativeHeight = static_cast<int32_t>(e.height);
            slot->invWidth = e.width > 0 ? 1.0f / static_cast<float>(e.width) : 1.0f;
            slot->invHeight = e.height > 0 ? 1.0f / static_cast<float>(e.height) : 1.0f;
        }
        if (slot->native != nullptr && e.mipLevels > 0) slot->native->flags |= NativeFlag_MarkedForMips;
        Ids.push_back(id);
    }

    for (int32_t i = 0; i < TPAG_Count(); ++i) {
        TexturePageEntry* entry = TPAG_Get(i);
        // Until this step textureId holds a position in the chunk, afterwards an id: with Ids {5,
        // 6}, a stored 1 becomes 6. The step must run once per loaded image, because a second run
        // would take ids for positions.
        const int32_t id = TXTR_TextureId(entry->textureId);
        // The record's field has 16 bits, so an id above INT16_MAX cannot be stored. The entry
        // then keeps its old value and the load goes on.
        if (id < 0 || id > INT16_MAX) {
            DebugConsole.Output("what!!!!\n");
            continue;
        }
        entry->textureId = static_cast<int16_t>(id);
    }
    TextureGroup_RemapTextures();
    TextureGroup_AssignSlots();
    return true;
}

int32_t TXTR_TextureId(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < Ids.size() ? Ids[static_cast<size_t>(index)] : -1;
}

int32_t TXTR_Count() { return static_cast<int32_t>(Ids.size()); }

void TXTR_Reset() { Ids.clear(); }
