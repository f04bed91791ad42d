#pragma once
// The array-index error state.
//
// Element access that meets an index outside an array does not report the
// error itself: it records the index and the array's length here and tells
// its caller that it failed. The caller that reports errors (variable access,
// the interpreter) reads the record to word its message and clears it.

#include <cstdint>

struct ArrayIndexErrorState {
    uint8_t pending;     // set until the reporting caller has read the record
    int32_t index;       // the offending index
    int32_t secondIndex; // always 0 (one-dimensional arrays)
    int32_t length;      // the array's length (0 when there was no array)
    int32_t secondBound; // always -1 (one-dimensional arrays)
};

// Main thread only, like all element access.
extern ArrayIndexErrorState ArrayIndexError;

// Records an out-of-range index: pending, index, 0, length, -1.
void ArrayIndexError_Set(int32_t index, int32_t length);
// Clears the record (nothing pending).
void ArrayIndexError_Clear();
