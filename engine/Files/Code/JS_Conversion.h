#pragma once
// Script-language conversions (close to ECMAScript 5): a value to a number.
// Status results: 0 done, 1 failed, 2 an exception is unwinding.

#include <cstdint>

#include "engine/Files/Code/RValue.h"

// result (holding nothing) becomes the number a value converts to: numbers,
// bools, integers, refs (their index), null and undefined (0), instances
// (their id) and texts (parsed: surrounding white space, "0x" hexadecimal,
// the infinity words, the C library's decimal form; anything else is NaN).
// Large hexadecimal texts, or any when preferInt64 is set, give an int64.
// Arrays, pointers, vectors, accessors and iterators leave result unchanged.
int32_t JS_ToNumber(RValue* result, const RValue* value, bool preferInt64);

// The number a text reads as under the rules above (kind number or int64).
void JS_TextToNumber(RValue* result, const char* text, bool preferInt64);
