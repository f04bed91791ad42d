/*
 * Reads the options word and a list of name and value texts, and replaces the current ones only
 * after the whole chunk has passed. The texts are kept as copies in file order and can be reached
 * by index or by name. The word itself is not kept here: it goes to the game options, and one of
 * its bits decides whether audio errors throw.
 */
#include "engine/Files/Run/Chunk_OPTN.h"

#include <cinttypes>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sound/Audio_Interface.h"

namespace {

std::vector<std::pair<std::string, std::string>> Values;

} // namespace

bool OPTN_Load(const FormChunk& chunk, std::string* error)
{
    const uint8_t* p = chunk.payload;
    const uint64_t at = chunk.offset;
    if (chunk.size < Optn_HeaderBytes) {
        return Chunk_Fail(error, chunk, at, "%" PRIu32 " bytes, too few for the options header (%" PRIu32 ")",
                          chunk.size, Optn_HeaderBytes);
    }
    const uint64_t word = Chunk_LoadU64(p);
    const uint32_t count = Chunk_LoadU32(p + 8);
    const uint64_t room = chunk.size - Optn_HeaderBytes;
    if (uint64_t{count} * Optn_ValueBytes > room) {
        return Chunk_Fail(error, chunk, at + 8,
                          "value count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu64 " remain", count,
                          uint64_t{count} * Optn_ValueBytes, room);
    }
    std::vector<std::pair<std::string, std::string>> values;
    // Reserved only after the count was checked against the payload, so the memory asked for is
    // bounded by the chunk's size.
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entryAt = Optn_HeaderBytes + uint64_t{i} * Optn_ValueBytes;
        const char* name = nullptr;
        const char* value = nullptr;
        if (!Chunk_Text(error, chunk, at + entryAt, "value name", Chunk_LoadU32(p + entryAt), &name) ||
            !Chunk_Text(error, chunk, at + entryAt + 4, "value text", Chunk_LoadU32(p + entryAt + 4), &value)) {
            return false;
        }
        values.emplace_back(name, value);
    }
    Values = std::move(values);
    GameOptions_Set(word);
    // The bit is inverted: when set, audio errors do not throw. A word of 0 therefore turns
    // throwing on, the same state OPTN_Reset restores.
    Audio_SetThrowOnError(((word >> Optn_BitAudioNoThrow) & 1u) == 0);
    return true;
}

int32_t OPTN_ValueCount()
{
    return static_cast<int32_t>(Values.size());
}

// The pointer leads into the stored list and holds until the next successful load or reset.
const char* OPTN_ValueName(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= Values.size()) return nullptr;
    return Values[static_cast<size_t>(index)].first.c_str();
}

const char* OPTN_ValueText(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= Values.size()) return nullptr;
    return Values[static_cast<size_t>(index)].second.c_str();
}

// The match is exact and the first one wins: with the pairs (a, 1) and (a, 2), looking up a gives
// 1. An unknown name gives null, while a known name with an empty value gives an empty text.
const char* OPTN_FindValue(const char* name)
{
    if (name == nullptr) return nullptr;
    for (const auto& [key, value] : Values) {
        if (key == name) return value.c_str();
    }
    return nullptr;
}

// Leaves the same state as loading a chunk with a word of 0 and no values.
void OPTN_Reset()
{
    Values.clear();
    GameOptions_Set(0);
    Audio_SetThrowOnError(true);
}
