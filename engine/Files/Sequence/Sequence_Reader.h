#pragma once
// A checked cursor over the records of one chunk, shared by the curve and
// sequence readers. Records are image offsets and must lie inside the chunk
// they belong to; texts may lie anywhere in the image. Every read is checked
// before it happens, and a failure sets the "TAG chunk at offset N: ..."
// error of the field that was being read.

#include <cstdint>
#include <string>

#include "engine/Files/Run/Chunk_Support.h"

class SequenceReader {
public:
    SequenceReader(const FormChunk& chunk, std::string* error, uint64_t at) : chunk_(chunk), error_(error), at_(at) {}

    uint64_t Position() const { return at_; }
    const FormChunk& Chunk() const { return chunk_; }
    // The writable bytes at the cursor (only after a check that they exist).
    uint8_t* Here() const { return chunk_.payload + (at_ - chunk_.offset); }

    bool Has(uint64_t bytes) const { return Chunk_Contains(chunk_, at_, bytes); }
    bool U32(uint32_t* out, const char* what);
    bool I32(int32_t* out, const char* what);
    bool F32(float* out, const char* what);
    // A text offset: null for 0, else an owned-by-the-image text.
    bool Text(const char** out, const char* what);
    // A count of entries of at least entryBytes each that must fit in what
    // remains of the chunk; negative counts are refused.
    bool Count(int32_t* out, uint64_t entryBytes, const char* what);
    // Moves to a record offset that must lie inside the chunk.
    bool Jump(uint32_t offset, const char* what);
    // Up to the next multiple of 4 counted from the start of the image.
    bool Align();

    bool Fail(uint64_t at, const char* format, ...) LH_PRINTF_FORMAT(3, 4);

private:
    const FormChunk& chunk_;
    std::string* error_;
    uint64_t at_;
};
