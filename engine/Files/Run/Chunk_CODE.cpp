/*
 * Loads the bytecode entry table: it checks that the offsets fit the payload, hands them to the
 * entry registry and, for old formats, rewrites the instruction words in place. The format version
 * must already be set, since it picks the entry layout and decides whether words are rewritten.
 */
#include "engine/Files/Run/Chunk_CODE.h"

#include <cinttypes>
#include <set>

#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"

bool CODE_Load(const FormChunk& chunk, std::string* error)
{
    const uint64_t at = chunk.offset;
    const bool version15 = GameData_FormatVersion() >= Gen8_NewFormatVersion;
    if (chunk.size == 0) return Code_SetEntries(at, 0, version15) || Chunk_Fail(error, chunk, at, "no entries");
    if (chunk.size < 4) {
        return Chunk_Fail(error, chunk, at, "%" PRIu32 " bytes, too few for the entry count", chunk.size);
    }
    const uint32_t count = Chunk_LoadU32(chunk.payload);
    const uint64_t room = chunk.size - 4;
    // Multiplied in 64 bits so that a huge count cannot wrap past the check: 0x40000000 entries
    // would need 0 bytes in 32 bits.
    if (uint64_t{count} * 4 > room || count > INT32_MAX) {
        return Chunk_Fail(error, chunk, at, "entry count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu64 " remain",
                          count, uint64_t{count} * 4, room);
    }
    if (!Code_SetEntries(at + 4, count, version15)) {
        return Chunk_Fail(error, chunk, at + 4, "the table of %" PRIu32 " code entries was refused (reported above)",
                          count);
    }
    if (version15) return true;

    // Older opcodes: each block of words once, even when entries share it.
    std::set<const uint32_t*> rewritten;
    for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) {
        CodeEntryInfo entry{};
        // The set is keyed by the address of the words, because a second pass over a shared block
        // would remap opcodes that are already new.
        if (!Code_GetEntry(i, &entry) || !rewritten.insert(entry.words).second) continue;
        // The length is in bytes and the remapping counts words, so 20 bytes are 5 words.
        if (!VM_RemapOldWords(entry.words, static_cast<uint32_t>(entry.length) / 4)) {
            // Earlier blocks may already be rewritten, so the whole table is dropped rather than
            // left half converted.
            Code_ClearEntries();
            return Chunk_Fail(error, chunk, static_cast<uint64_t>(reinterpret_cast<uint8_t*>(entry.words) - GameData_Base()),
                              "the words of code entry %" PRId32 " end inside an instruction", i);
        }
    }
    return true;
}
