/*
 * Binds the function names of the table to their runtime ids and writes those ids into the call
 * operands of the bytecode. A first pass checks names and ids, and a second looks the ids up again
 * and patches the chains through one shared budget. The functions must be registered beforehand,
 * since an unknown name that has references fails the load.
 */
#include "engine/Files/Run/Chunk_FUNC.h"

#include <cinttypes>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Run/Chunk_CodeRefs.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"

bool FUNC_Load(const FormChunk& chunk, std::string* error)
{
    const uint8_t* p = chunk.payload;
    const uint64_t at = chunk.offset;
    if (chunk.size < Func_HeaderBytes) {
        return Chunk_Fail(error, chunk, at, "%" PRIu32 " bytes, too few for the entry count", chunk.size);
    }
    const uint32_t count = Chunk_LoadU32(p);
    const uint64_t room = chunk.size - Func_HeaderBytes;
    // A payload with 24 bytes after the count holds two entries; a count of 3 needs 36 and is
    // refused.
    if (uint64_t{count} * Func_EntryBytes > room) {
        return Chunk_Fail(error, chunk, at, "entry count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu64 " remain",
                          count, uint64_t{count} * Func_EntryBytes, room);
    }
    // Names and ids first, so a bad entry changes no code.
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entryAt = Func_HeaderBytes + uint64_t{i} * Func_EntryBytes;
        const char* name = nullptr;
        if (!Chunk_Text(error, chunk, at + entryAt, "function name", Chunk_LoadU32(p + entryAt), &name)) return false;
        // An entry without references may name an unknown function, as no operand would take its
        // id. Its name offset is checked all the same.
        if (Chunk_LoadU32(p + entryAt + 4) == 0) continue;
        int32_t id = -1;
        if (!Function_Find(name, &id) || id < 0) {
            return Chunk_Fail(error, chunk, at + entryAt,
                              "entry %" PRIu32 " calls \"%s\", which is no script, extension function or built-in", i,
                              name);
        }
    }
    CodeRefsBudget budget = CodeRefs_Budget();
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entryAt = Func_HeaderBytes + uint64_t{i} * Func_EntryBytes;
        // A count with the top bit set turns negative here, passes the zero test and is refused by
        // CodeRefs_Patch.
        const auto refCount = static_cast<int32_t>(Chunk_LoadU32(p + entryAt + 4));
        if (refCount == 0) continue;
        int32_t id = -1;
        // The result needs no test, because the first pass found this name with an id of 0 or
        // more.
        Function_Find(GameData_TextAt(Chunk_LoadU32(p + entryAt)), &id);
        // A keepMask of 0 keeps nothing of the old operand, so all 32 bits become the id.
        if (!CodeRefs_Patch(chunk, at + entryAt, i, Chunk_LoadU32(p + entryAt + 8), refCount, 0,
                            static_cast<uint32_t>(id), &budget, error)) {
            return false;
        }
    }
    return true;
}
