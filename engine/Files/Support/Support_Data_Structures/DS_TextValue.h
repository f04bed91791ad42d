#pragma once
// The value-record reader shared by the container readers. Each text is
// read twice: a checking pass that makes nothing, prints nothing and only
// follows the records (so a refused text is known before any container is
// touched), then the building pass, which consumes the same bytes.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

struct SupportStream;

class DsTextReader {
public:
    // build: false for the checking pass.
    DsTextReader(SupportStream& stream, bool build) : stream_(stream), build_(build) {}

    bool Building() const { return build_; }
    // Bytes from the position to the end.
    int64_t Remaining() const;
    // True when that many records (at least 4 bytes each) can still follow.
    bool RecordsFit(uint64_t records) const { return records <= static_cast<uint64_t>(Remaining()) / 4; }

    // Past-the-end reads give 0 and consume nothing.
    uint32_t U32();
    int64_t I64();
    double F64();

    // One value record in a layout. When building, out (holding nothing)
    // receives the value; when checking, out is ignored. False when the
    // record is refused.
    bool Value(RValue* out, int32_t layout);

private:
    bool ValueAt(RValue* out, int32_t layout, int32_t depth);
    // A string field; refuses a length of 2^31 or more. When building with
    // an out, it becomes the string (the empty one for length 0); without
    // one the field is skipped.
    bool Text(RValue* out);
    // An array of count records in the layout.
    bool Elements(RValue* out, uint32_t count, int32_t layout, int32_t depth);
    // The older layouts' rows: count arrays, each a u32 length and records.
    bool Rows(RValue* out, uint32_t count, int32_t layout, int32_t depth);

    SupportStream& stream_;
    bool build_;
};
