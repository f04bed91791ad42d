#pragma once
// In-place edits of array bodies for the array built-ins, and the ranges that
// their optional offset and length arguments select.
//
// The built-ins change the array every holder sees (no copy on write), so
// they work on the body. Sizes come from scripts: every edit checks the
// result against ARRAY_MAX_LENGTH in 64 bits and reports a runtime error
// instead of wrapping or asking for gigabytes. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/Array.h"

// Makes result (holding nothing) a new array of n undefined elements (n is
// clamped at 0). Null after a report when n is too large or memory ran out.
RValueArray* ArrayValue_New(RValue* result, int64_t n);

// Sets the length to n: elements past n are released, new ones are
// undefined. False after a report when n is too large or memory ran out.
bool ArrayBody_Resize(RValueArray* array, int64_t n);

// Opens a gap of n undefined elements at position at (0 .. length). False
// after a report when the result would be too large.
bool ArrayBody_OpenGap(RValueArray* array, int32_t at, int64_t n);

// Releases and removes the n elements from position at on (the range must lie
// inside the array); the later ones move down.
void ArrayBody_Remove(RValueArray* array, int32_t at, int32_t n);

// The positions a built-in visits: count positions from first, stepping by
// step (+1, or -1 when the length argument was negative).
struct ArrayRange {
    int32_t first;
    int32_t count;
    int32_t step;
    int32_t At(int32_t k) const { return first + k * step; }
};

// Resolves (offset, length) against an array of the given length. A negative
// offset counts from the end; a negative length runs towards the start from
// the offset. Either may be absent (offset 0, length to the far end). False
// when the offset lies outside the array (an offset of 0 never does: on an
// empty array it selects nothing).
bool ArrayRange_Resolve(int32_t length, bool hasOffset, int64_t offset, bool hasLength, int64_t lengthArg,
                        ArrayRange* range);
