/*
 * Registers the game's variable names and points the code that uses them at their slots. VARI_Load
 * handles two layouts: the old one holds names only, while the new one has a header with counts
 * and gives each entry a list of code references to patch. In the new layout all names are checked
 * before the registry is set up, and VARI_Get shows the header's values only after every entry is
 * bound.
 */
#include "engine/Files/Run/Chunk_VARI.h"

#include <cinttypes>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Run/Chunk_CodeRefs.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"

namespace {

VariInfo Info;

// This text stands without chunk tag or offset, unlike those from Chunk_Fail.
bool FailUnbound(std::string* error, const char* name)
{
    if (error != nullptr) *error = std::string("Error on load\nUnable to find variable ") + name + "\n";
    return false;
}

} // namespace

bool VARI_Load(const FormChunk& chunk, std::string* error)
{
    const uint8_t* p = chunk.payload;
    const uint64_t at = chunk.offset;
    Info = VariInfo{};
    // The reader is registered to run for an absent chunk as well, so too small a size counts as
    // no variables and not as an error.
    if (chunk.size < Vari_EmptyBelow) {
        Code_Variable_Init(0);
        return true;
    }
    const bool newFormat = GameData_FormatVersion() >= Gen8_NewFormatVersion;
    const uint32_t headerBytes = newFormat ? Vari_HeaderBytes : 0;
    const uint32_t entryBytes = newFormat ? Vari_EntryBytes : Vari_OldEntryBytes;
    // This makes the division below exact, so no trailing bytes are dropped unnoticed.
    if ((chunk.size - headerBytes) % entryBytes != 0) {
        return Chunk_Fail(error, chunk, at,
                          "%" PRIu32 " bytes are not a %" PRIu32 "-byte header and whole %" PRIu32 "-byte entries",
                          chunk.size, headerBytes, entryBytes);
    }
    const uint32_t count = (chunk.size - headerBytes) / entryBytes;

    if (!newFormat) {
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t entryAt = uint64_t{i} * entryBytes;
            const uint32_t nameOffset = Chunk_LoadU32(p + entryAt);
            const char* name = nullptr;
            if (!Chunk_Text(error, chunk, at + entryAt, "variable name", nameOffset, &name)) return false;
            // An entry without a name registers nothing but still counts in entryCount.
            if (nameOffset == 0) continue;
            if (Code_Variable_FindOrAppend(name) < 0) return FailUnbound(error, name);
        }
        Info.entryCount = static_cast<int32_t>(count);
        return true;
    }

    // Filled locally and copied to Info at the end, so a failed load leaves VARI_Get with the
    // default values set above.
    VariInfo info;
    info.globalVariableCount = static_cast<int32_t>(Chunk_LoadU32(p));
    info.instanceVariableCount = static_cast<int32_t>(Chunk_LoadU32(p + 4));
    if (info.instanceVariableCount == 0) info.instanceVariableCount = 2;
    info.flags = Chunk_LoadU32(p + 8);
    info.entryCount = static_cast<int32_t>(count);

    // Every name must be a text before any table changes.
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entryAt = headerBytes + uint64_t{i} * entryBytes;
        const char* name = nullptr;
        if (!Chunk_Text(error, chunk, at + entryAt, "variable name", Chunk_LoadU32(p + entryAt), &name)) return false;
    }

    Code_Variable_Init(static_cast<int32_t>(count));
    // One budget is shared by all entries of the chunk, so it must be created outside the loop.
    CodeRefsBudget budget = CodeRefs_Budget();
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entryAt = headerBytes + uint64_t{i} * entryBytes;
        const uint32_t nameOffset = Chunk_LoadU32(p + entryAt);
        if (nameOffset == 0) continue;
        // The first pass put this same offset through Chunk_Text, so the lookup is known to give a
        // text.
        const char* name = GameData_TextAt(nameOffset);
        const int32_t slot = Code_Variable_FindOrAddAtLoad(name);
        if (slot < 0) return FailUnbound(error, name);
        const auto refCount = static_cast<int32_t>(Chunk_LoadU32(p + entryAt + 12));
        const uint32_t first = Chunk_LoadU32(p + entryAt + 16);
        // The references get the slot the registry returned, not the entry number i, so the two
        // need not agree. The reference count and the first reference come from bytes 12 and 16 of
        // the entry.
        if (!CodeRefs_Patch(chunk, at + entryAt, i, first, refCount, Vari_KeepMask, static_cast<uint32_t>(slot),
                            &budget, error)) {
            return false;
        }
    }
    Info = info;
    return true;
}

const VariInfo& VARI_Get()
{
    return Info;
}

void VARI_Reset()
{
    Info = VariInfo{};
}
