/*
 * Turns the script chunk into a list of entries, checking the payload, the table and then each
 * record before the caller sees a result. Failures go through Chunk_FailBare with a text giving
 * the offsets concerned. The global initialisation list is handed to the shared code index reader.
 */
#include "engine/Files/Script/Script_Load.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"

namespace {

} // namespace

bool ScriptChunk_Read(const uint8_t* payload, uint32_t size, bool sourceIsText, std::vector<ScriptChunkEntry>* out,
                      std::string* error)
{
    // Cleared before the first check, so a failed read leaves the caller an empty list, not the
    // entries of an earlier one.
    out->clear();
    // Records and names are addressed by image offsets, so the payload must
    // be part of the image.
    if (payload == nullptr || !GameData_Contains(payload) ||
        !GameData_RangeInside(static_cast<uint64_t>(payload - GameData_Base()), size)) {
        return Chunk_FailBare(error, "SCPT chunk: the payload (%" PRIu32 " bytes) does not lie inside the game data",
                              size);
    }
    const uint64_t base = static_cast<uint64_t>(payload - GameData_Base());
    if (size < ScriptChunk_HeaderBytes) {
        return Chunk_FailBare(error,
                              "SCPT chunk: payload at offset %" PRIu64 " has %" PRIu32 " bytes, too few for its count",
                              base, size);
    }
    const uint32_t count = Chunk_LoadU32(payload);
    // Widened before multiplying: a count of 0x40000000 needs 4294967296 bytes, which 32 bits
    // would turn into 0 and let through the test below.
    const uint64_t tableBytes = uint64_t{count} * 4;
    // The subtraction cannot wrap, because a payload shorter than the header has already been
    // turned away.
    if (tableBytes > size - ScriptChunk_HeaderBytes) {
        return Chunk_FailBare(error,
                              "SCPT chunk: count %" PRIu32 " at offset %" PRIu64 " needs %" PRIu64
                              " bytes of record offsets, only %" PRIu32 " remain",
                              count, base, tableBytes, size - ScriptChunk_HeaderBytes);
    }

    // Allocated only after the table was found to fit, so a corrupt count cannot ask for more
    // entries than the payload has offsets for.
    std::vector<ScriptChunkEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Image offset of this table slot, used in the error text; slot 3 lies 12 bytes past the
        // header.
        const uint64_t at = base + ScriptChunk_HeaderBytes + uint64_t{i} * 4;
        const uint32_t record = Chunk_LoadU32(payload + ScriptChunk_HeaderBytes + uint64_t{i} * 4);
        ScriptChunkEntry& entry = entries[i];
        entry.recordOffset = record;
        // An empty slot keeps its place in the list, so the entries after it still sit at their
        // table index.
        if (record == 0) continue;
        uint32_t nameOffset = 0;
        uint32_t second = 0;
        if (!GameData_ReadU32(record, &nameOffset) || !GameData_ReadU32(uint64_t{record} + 4, &second)) {
            return Chunk_FailBare(error,
                                  "SCPT chunk: entry %" PRIu32 " at offset %" PRIu64 ": record offset %" PRIu32
                                  " lies outside the game data (%" PRIu64 " bytes)",
                                  i, at, record, GameData_Size());
        }
        // Offset 0 means an empty name, while an offset that leads to no text is an error.
        entry.name = nameOffset != 0 ? GameData_TextAt(nameOffset) : "";
        if (entry.name == nullptr) {
            return Chunk_FailBare(error,
                                  "SCPT chunk: record at offset %" PRIu32 ": name offset %" PRIu32
                                  " is not a text inside the game data",
                                  record, nameOffset);
        }
        // The caller decides how the second word is read. A code index is stored unchecked here; a
        // source offset must lead to a text, except 0, which leaves the source unset.
        if (!sourceIsText) {
            entry.codeIndex = second;
        } else if (second != 0) {
            entry.source = GameData_TextAt(second);
            if (entry.source == nullptr) {
                return Chunk_FailBare(error,
                                      "SCPT chunk: record at offset %" PRIu32 ": source offset %" PRIu32
                                      " is not a text inside the game data",
                                      record, second);
            }
        }
    }
    *out = std::move(entries);
    return true;
}

// The code count is passed on with the list, and the reader's result is returned unchanged.
bool GlobalInitChunk_Read(const uint8_t* payload, uint32_t size, int32_t codeCount, std::vector<int32_t>* out,
                          std::string* error)
{
    return Chunk_ReadCodeIndexList("GLOB", payload, size, codeCount, out, error);
}
