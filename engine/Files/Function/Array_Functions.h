#pragma once
// The array built-ins of the "Misc.." group, and the two element accesses
// compiled code calls directly.

#include <cstdint>

struct RValue;

// Registers "@@array_get@@", array_get and the array_ family.
void ArrayFunctions_Register();

// The compiled form of storing into an element of the array a value holds,
// without copying the array first, so every holder sees the store. A value
// that is not an array, an array value without a body and a negative index
// are runtime errors; an index at or past the end grows the array.
void Array_SetValue(RValue* arrayValue, int32_t index, const RValue* value);
