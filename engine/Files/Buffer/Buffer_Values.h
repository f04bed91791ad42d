#pragma once
// Values in engine buffers (saved games): the kind word as u32, then by kind
// the number as f64, the text as a string, an array's length as s32 followed
// by its elements, a 64-bit payload as u64 or an int32 as s32.
//
// RValue::WriteBuffer (declared in RValue.h) writes that form;
// RValue_ReadBuffer reads it back.

#include "engine/Files/Code/Value/RValue.h"

// Arrays nested deeper than this are refused when written and when read, so
// that neither side can exhaust the stack.
constexpr int RVALUE_BUFFER_MAX_DEPTH = 1000;

// Reads one value at the buffer's position into v, releasing what v held.
// The data is checked before anything is made: a truncated value, a negative
// array length or one larger than the bytes left could hold, or arrays nested
// too deeply are refused with a runtime error; v and the buffer's position
// then stay as they were and the result is false (when the error returns).
// Flags of the value read are 0.
bool RValue_ReadBuffer(RValue* v, IBuffer* buffer);
// Checks one value at the buffer's position without making it or reporting
// anything, and moves past it; false, with the position kept, when the data
// would be refused by RValue_ReadBuffer.
bool RValue_SkipBuffer(IBuffer* buffer);
