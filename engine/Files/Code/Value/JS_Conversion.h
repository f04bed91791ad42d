#pragma once
// Script-language conversions (close to ECMAScript 5): a value to a
// primitive, to a number and to text.
//
// Status results: 0 done, 1 failed (no primitive could be obtained, or a kind
// the routine does not handle), 2 an exception is unwinding after a call
// into script code and the caller must stop at once. Natively a script error
// inside a "valueOf", "toString" or getter call passes through as a thrown
// ZQQVLException. Every result parameter holds nothing to release on entry.
// Main thread only (they may call script code).

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class ZQObjectBase;

// Hints of the conversion to a primitive are kind codes: KIND_NUMBER (0, what
// JS_ToNumber passes; KIND_INT32 and KIND_INT64 behave the same) or
// KIND_STRING (1, what JS_ToString passes).

// Numbers, strings, undefined, int32, int64, null, bool and refs become a
// counted copy in result; a struct converts through JS_OrdinaryToPrimitive.
// Any other kind is reported as a runtime error and fails (1).
int32_t JS_ToPrimitive(RValue* result, const RValue* value, int32_t hint);

// Calls the object's "valueOf" and "toString" members (found along its
// prototype chain; accessor properties read through their getters) with the
// object as other, and as self unless the method is bound. "toString" goes
// first for the string hint, and for an object of class "Date" under any hint
// other than the number ones; it then falls back to "valueOf" and fails (1)
// when neither gives a primitive. "valueOf" first never tries "toString":
// without a primitive from it the result is NaN. A null object has no members.
int32_t JS_OrdinaryToPrimitive(ZQObjectBase* object, RValue* result, int32_t hint);

// result becomes the number a value converts to: numbers, bools, integers,
// refs (their index), null and undefined (0), instances (their id), other
// structs (through their primitive, hint KIND_NUMBER) and texts (parsed: see
// JS_TextToNumber). Arrays, pointers, vectors, accessors and iterators leave
// result unchanged.
int32_t JS_ToNumber(RValue* result, const RValue* value, bool preferInt64);

// The number a text reads as (kind number, or int64): a null, empty or
// all-white-space text is 0; around the number any white space (ASCII,
// no-break space and the Unicode White_Space characters above it) is
// skipped; "0x"/"0X" reads hexadecimal digits into 64 bits (an int64 when the
// value leaves the 32-bit signed range or preferInt64 is set); "Infinity",
// "+Infinity", "-Infinity"; else the longest prefix the C library's strtod
// accepts in the "C" locale. Anything left over, or nothing read, gives NaN.
void JS_TextToNumber(RValue* result, const char* text, bool preferInt64);

// result becomes a string: numbers and integers as Number_FormatShortest
// writes them (with "NaN", "Infinity", "-Infinity", and "0" for either zero),
// "undefined", "null", "true"/"false", a counted copy of a string, a struct
// through its primitive (hint KIND_STRING; on status 1 or 2 result stays
// unset), and "[[unknown]]" for every other kind.
int32_t JS_ToString(RValue* result, const RValue* value);
