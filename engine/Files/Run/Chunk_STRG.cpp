/*
 * Checks the text table of the game data once, then answers lookups straight from the image.
 * STRG_Load walks every entry and publishes the table only when all pass, so STRG_Get can read
 * offsets and lengths without checking them again. Lookups find texts only while the image they
 * were loaded from is the current one. A static initialiser hands both lookups to g_GameTexts at
 * program start.
 */
#include "engine/Files/Run/Chunk_STRG.h"

#include <cinttypes>

#include "engine/Files/Code/VM/GameTexts.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"

namespace {

const uint8_t* Table = nullptr;   // the offset table inside the image
const uint8_t* TableImage = nullptr; // the image it belongs to
int32_t Count = 0;

} // namespace

bool STRG_Load(const FormChunk& chunk, std::string* error)
{
    const uint8_t* p = chunk.payload;
    const uint64_t at = chunk.offset;
    if (chunk.size < Strg_HeaderBytes) {
        return Chunk_Fail(error, chunk, at, "%" PRIu32 " bytes, too few for the text count", chunk.size);
    }
    const uint32_t count = Chunk_LoadU32(p);
    const uint64_t room = chunk.size - Strg_HeaderBytes;
    // The product is taken in 64 bits: in 32 bits a count of 0x40000000 would wrap to 0 and pass.
    if (uint64_t{count} * 4 > room || count > INT32_MAX) {
        return Chunk_Fail(error, chunk, at, "text count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu64 " remain",
                          count, uint64_t{count} * 4, room);
    }
    // Texts lie after the offset table and inside the chunk.
    const uint64_t first = at + Strg_HeaderBytes + uint64_t{count} * 4;
    const uint64_t end = at + chunk.size;
    const uint8_t* image = GameData_Base();
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entryAt = at + Strg_HeaderBytes + uint64_t{i} * 4;
        const uint64_t text = Chunk_LoadU32(p + Strg_HeaderBytes + uint64_t{i} * 4);
        // The length word before a text must lie past the table too. With the chunk at 100 and two
        // texts, first is 112 and the lowest offset allowed is 116. An offset equal to end passes
        // here but fails the length test below.
        if (text < first + 4 || text > end) {
            return Chunk_Fail(error, chunk, entryAt,
                              "text %" PRIu32 " has offset %" PRIu64 ", outside the chunk's texts [%" PRIu64
                              ", %" PRIu64 ")",
                              i, text, first, end);
        }
        const uint64_t length = Chunk_LoadU32(image + text - 4);
        // Using >= keeps one byte for the NUL: a text starting 10 bytes before end may be at most
        // 9 long. This half runs first, so the NUL is read inside the chunk.
        if (length >= end - text || image[text + length] != 0) {
            return Chunk_Fail(error, chunk, text - 4,
                              "text %" PRIu32 " claims %" PRIu64 " bytes, which do not end with a NUL inside the chunk",
                              i, length);
        }
    }
    Table = p + Strg_HeaderBytes;
    TableImage = image;
    Count = static_cast<int32_t>(count);
    return true;
}

int32_t STRG_Count()
{
    return TableImage == GameData_Base() ? Count : 0;
}

const char* STRG_Get(int32_t index, uint32_t* length)
{
    if (index < 0 || index >= STRG_Count() || TableImage == nullptr) return nullptr;
    const uint32_t text = Chunk_LoadU32(Table + uint64_t{static_cast<uint32_t>(index)} * 4);
    if (length != nullptr) *length = Chunk_LoadU32(TableImage + text - 4);
    return reinterpret_cast<const char*>(TableImage + text);
}

void STRG_Reset()
{
    Table = nullptr;
    TableImage = nullptr;
    Count = 0;
}

namespace {

// The core reads the texts only through its own table; the program's start
// fills it with this chunk's lookups.
const bool GameTextsTableFilled = (g_GameTexts = {STRG_Count, STRG_Get}, true);

} // namespace
