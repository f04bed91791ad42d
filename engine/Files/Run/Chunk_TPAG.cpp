/*
 * Lays a typed array over the page records in the game-data image, so a lookup is pointer
 * arithmetic and a write changes the image itself. TXTR_Load depends on this: it runs later and
 * replaces the texture index in each record through TPAG_Get.
 */
#include "engine/Files/Run/Chunk_TPAG.h"

#include <cinttypes>

#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/Chunk_Support.h"

namespace {

TexturePageEntry* Records = nullptr;
int32_t PageCount = 0;

} // namespace

bool TPAG_Load(const FormChunk& chunk, std::string* error)
{
    // Reset comes first, so a failed load leaves no records of an earlier image.
    TPAG_Reset();
    if (chunk.size < Tpag_HeaderBytes) {
        return Chunk_Fail(error, chunk, chunk.offset, "%" PRIu32 " bytes, too few for the entry count", chunk.size);
    }
    const uint32_t count = Chunk_LoadU32(chunk.payload);
    const uint64_t needed = uint64_t{count} * Tpag_RecordBytes;
    if (needed > chunk.size - Tpag_HeaderBytes || count > INT32_MAX) {
        return Chunk_Fail(error, chunk, chunk.offset,
                          "entry count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu32 " remain", count, needed,
                          chunk.size - Tpag_HeaderBytes);
    }
    uint8_t* first = chunk.payload + Tpag_HeaderBytes;
    // Records are accessed as structs in place, so the address must suit their alignment. An empty
    // table has nothing to access and skips the test.
    if (count > 0 && reinterpret_cast<uintptr_t>(first) % alignof(TexturePageEntry) != 0) {
        return Chunk_Fail(error, chunk, chunk.offset + Tpag_HeaderBytes,
                          "the records do not start on a 2-byte boundary");
    }
    // Indexing steps by sizeof(TexturePageEntry), which must equal Tpag_RecordBytes, the size used
    // in the check above.
    Records = reinterpret_cast<TexturePageEntry*>(first);
    PageCount = static_cast<int32_t>(count);
    return true;
}

int32_t TPAG_Count() { return PageCount; }

TexturePageEntry* TPAG_Get(int32_t index) { return index >= 0 && index < PageCount ? Records + index : nullptr; }

TexturePageEntry* TPAG_EntryAt(uintptr_t address)
{
    const auto start = reinterpret_cast<uintptr_t>(Records);
    if (Records == nullptr || address < start) return nullptr;
    const uintptr_t at = address - start;
    // With 22-byte records, an address 44 bytes past the start is record 2, while 45 is inside a
    // record and gives null.
    if (at % sizeof(TexturePageEntry) != 0 || at / sizeof(TexturePageEntry) >= static_cast<uintptr_t>(PageCount)) {
        return nullptr;
    }
    return Records + at / sizeof(TexturePageEntry);
}

void TPAG_Reset()
{
    Records = nullptr;
    PageCount = 0;
}
