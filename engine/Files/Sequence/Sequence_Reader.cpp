// The checked cursor of the sequence and curve readers.

#include "engine/Files/Sequence/Sequence_Reader.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

bool SequenceReader::Fail(uint64_t at, const char* format, ...)
{
    // Messages longer than 255 characters are cut. The finished text goes on through "%s", so a
    // percent sign in it is not read as a format again.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return Chunk_Fail(error_, chunk_, at, "%s", text);
}

bool SequenceReader::U32(uint32_t* out, const char* what)
{
    // A failed read leaves both the cursor and the output as they were.
    if (!Has(4)) return Fail(at_, "%s runs past the chunk's end", what);
    *out = Chunk_LoadU32(Here());
    at_ += 4;
    return true;
}

bool SequenceReader::I32(int32_t* out, const char* what)
{
    uint32_t bits = 0;
    if (!U32(&bits, what)) return false;
    *out = static_cast<int32_t>(bits);
    return true;
}

bool SequenceReader::F32(float* out, const char* what)
{
    if (!Has(4)) return Fail(at_, "%s runs past the chunk's end", what);
    *out = Chunk_LoadF32(Here());
    at_ += 4;
    return true;
}

bool SequenceReader::Text(const char** out, const char* what)
{
    // Kept because U32 moves the cursor on, and an error must name the field itself.
    const uint64_t fieldAt = at_;
    uint32_t offset = 0;
    if (!U32(&offset, what)) return false;
    if (offset == 0) {
        *out = nullptr;
        return true;
    }
    return Chunk_Text(error_, chunk_, fieldAt, what, offset, out);
}

bool SequenceReader::Count(int32_t* out, uint64_t entryBytes, const char* what)
{
    const uint64_t fieldAt = at_;
    if (!I32(out, what)) return false;
    if (*out < 0) return Fail(fieldAt, "%s count %" PRId32 " is negative", what, *out);
    // The product is taken in 64 bits: 2147483647 entries of 8 bytes would wrap in 32.
    if (!Has(uint64_t(*out) * entryBytes)) {
        return Fail(fieldAt, "%s count %" PRId32 " runs past the chunk's end", what, *out);
    }
    return true;
}

bool SequenceReader::Jump(uint32_t offset, const char* what)
{
    // The chunk's end passes a zero-byte check, but no record can start there, so it is refused
    // separately.
    if (offset == 0 || !Chunk_Contains(chunk_, offset, 0) || offset == chunk_.offset + chunk_.size) {
        // The error position assumes the offset was the last four bytes read.
        return Fail(at_ - 4, "%s offset %" PRIu32 " lies outside the chunk (%" PRIu64 " .. %" PRIu64 ")", what,
                    offset, chunk_.offset, chunk_.offset + chunk_.size);
    }
    at_ = offset;
    return true;
}

bool SequenceReader::Align()
{
    // Rounds up: 13 becomes 16, and 16 stays 16.
    const uint64_t aligned = (at_ + 3) & ~uint64_t{3};
    if (!Chunk_Contains(chunk_, aligned, 0)) return Fail(at_, "alignment step runs past the chunk's end");
    at_ = aligned;
    return true;
}
