#include "engine/Files/Run/Chunk_CODE.h"

#include <cinttypes>

#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"

bool CODE_Load(const FormChunk& chunk, std::string* error)
{
    const uint64_t at = chunk.offset;
    const int32_t version = GameData_FormatVersion();
    if (version < Gen8_NewFormatVersion) {
        return Chunk_Fail(error, chunk, chunk.headerOffset,
                          "bytecode of format version %" PRId32
                          " is not supported; only version %d and later can be run",
                          version, Gen8_NewFormatVersion);
    }
    if (chunk.size == 0) return Code_SetEntries(at, 0, true) || Chunk_Fail(error, chunk, at, "no entries");
    if (chunk.size < 4) {
        return Chunk_Fail(error, chunk, at, "%" PRIu32 " bytes, too few for the entry count", chunk.size);
    }
    const uint32_t count = Chunk_LoadU32(chunk.payload);
    const uint64_t room = chunk.size - 4;
    if (uint64_t{count} * 4 > room || count > INT32_MAX) {
        return Chunk_Fail(error, chunk, at, "entry count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu64 " remain",
                          count, uint64_t{count} * 4, room);
    }
    if (!Code_SetEntries(at + 4, count, true)) {
        return Chunk_Fail(error, chunk, at + 4, "the table of %" PRIu32 " code entries was refused (reported above)",
                          count);
    }
    return true;
}
