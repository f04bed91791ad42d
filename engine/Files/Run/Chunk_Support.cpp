/*
 * Turns offsets and counts found in chunk data into checked pointers, and faults into error texts.
 * The helpers build on each other: Chunk_List finds its count through Chunk_Record, and the checks
 * report through Chunk_Fail, or Chunk_FailBare for the code index list. Both return false, so a
 * reader can pass the result straight on. Records, lists and texts are handed out in place, while
 * code indices are copied into the caller's vector.
 */
#include "engine/Files/Run/Chunk_Support.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "engine/Files/Run/GameData.h"

bool Chunk_FailBare(std::string* error, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 511 characters and still ends with a NUL.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A null error pointer is allowed: the text is dropped and the result is still false.
    if (error != nullptr) *error = text;
    return false;
}

bool Chunk_Fail(std::string* error, const FormChunk& chunk, uint64_t at, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (error != nullptr) {
        char prefix[64];
        std::snprintf(prefix, sizeof prefix, " chunk at offset %" PRIu64 ": ", at);
        *error = Form_TagText(chunk.tag) + prefix + text;
    }
    return false;
}

bool Chunk_Text(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
                const char** out)
{
    // Offset 0 is never looked up, so the caller gets a real empty string and not a null pointer.
    if (offset == 0) {
        *out = "";
        return true;
    }
    const char* text = GameData_TextAt(offset);
    if (text == nullptr) {
        // The error names fieldAt, where the bad offset is stored, not the place it points to.
        return Chunk_Fail(error, chunk, fieldAt,
                          "%s offset %" PRIu32 " is not a terminated text inside the game data (%" PRIu64 " bytes)",
                          what, offset, GameData_Size());
    }
    *out = text;
    return true;
}

bool Chunk_Record(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
                  uint64_t length, const uint8_t** out)
{
    // The pointer step below relies on this test: it puts offset at or past chunk.offset, so the
    // difference cannot wrap.
    if (offset == 0 || !Chunk_Contains(chunk, offset, length)) {
        return Chunk_Fail(error, chunk, fieldAt,
                          "%s offset %" PRIu32 " does not lead to %" PRIu64 " bytes inside the chunk (%" PRIu64
                          " .. %" PRIu64 ")",
                          what, offset, length, chunk.offset, chunk.offset + chunk.size);
    }
    *out = chunk.payload + (offset - chunk.offset);
    return true;
}

bool Chunk_List(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
                uint64_t entryBytes, uint32_t* count, const uint8_t** entries)
{
    const uint8_t* head = nullptr;
    if (!Chunk_Record(error, chunk, fieldAt, what, offset, 4, &head)) return false;
    const uint32_t n = Chunk_LoadU32(head);
    // Bytes left after the count word. In a chunk at 100 with 50 bytes, a list at 120 leaves 50 -
    // (124 - 100) = 26, enough for three 8-byte entries but not four.
    const uint64_t room = chunk.size - (offset + 4 - chunk.offset);
    if (uint64_t{n} * entryBytes > room) {
        // The list's own offset is reported here, since that is where the faulty count is stored.
        return Chunk_Fail(error, chunk, offset,
                          "%s count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu64 " remain in the chunk", what, n,
                          uint64_t{n} * entryBytes, room);
    }
    *count = n;
    *entries = head + 4;
    return true;
}

bool Chunk_OffsetTable(std::string* error, const FormChunk& chunk, const char* what, uint32_t* count)
{
    if (chunk.size < 4) {
        return Chunk_Fail(error, chunk, chunk.offset, "%" PRIu32 " bytes, too few for the %s count", chunk.size, what);
    }
    // Only the table's extent is checked. The record offsets in it are still unchecked and need a
    // test such as Chunk_Record before use.
    const uint32_t n = Chunk_LoadU32(chunk.payload);
    if (uint64_t{n} * 4 > chunk.size - 4) {
        return Chunk_Fail(error, chunk, chunk.offset, "%s count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu32
                          " remain", what, n, uint64_t{n} * 4, chunk.size - 4);
    }
    *count = n;
    return true;
}

bool Chunk_ReadCodeIndexList(const char* tag, const uint8_t* payload, uint32_t size, int32_t codeCount,
                             std::vector<int32_t>* out, std::string* error)
{
    constexpr uint32_t kHeaderBytes = 4;
    // Cleared first and filled only at the end, so a failed read leaves an empty list, never a
    // partial one.
    out->clear();
    if (payload == nullptr || size < kHeaderBytes) {
        // QVEN_Load cuts the leading "QVEN chunk: " from these texts before Chunk_Fail adds its
        // own tag, so a changed prefix would show the tag twice.
        return Chunk_FailBare(error, "%s chunk: payload of %" PRIu32 " bytes is too short for its count", tag, size);
    }
    const uint32_t count = Chunk_LoadU32(payload);
    const uint64_t listBytes = uint64_t{count} * 4;
    if (listBytes > size - kHeaderBytes) {
        return Chunk_FailBare(
            error, "%s chunk: count %" PRIu32 " at payload offset 0 needs %" PRIu64 " bytes, only %" PRIu32 " remain",
            tag, count, listBytes, size - kHeaderBytes);
    }
    // Allocated after the size test, so the count cannot ask for more entries than the payload
    // holds.
    std::vector<int32_t> indices(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = kHeaderBytes + i * 4;
        const auto index = static_cast<int32_t>(Chunk_LoadU32(payload + at));
        if (index < 0) {
            return Chunk_FailBare(error,
                                  "%s chunk: entry %" PRIu32 " at payload offset %" PRIu32 ": code index %d is negative",
                                  tag, i, at, index);
        }
        // With 5 code units, index 4 passes and 5 is refused. A codeCount of 0 refuses every
        // index.
        if (codeCount >= 0 && index >= codeCount) {
            return Chunk_FailBare(error,
                                  "%s chunk: entry %" PRIu32 " at payload offset %" PRIu32
                                  ": code index %d is past the %d code units",
                                  tag, i, at, index, codeCount);
        }
        indices[i] = index;
    }
    *out = std::move(indices);
    return true;
}
