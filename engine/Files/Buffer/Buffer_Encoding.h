#pragma once
// How a script value becomes the bytes of a buffer data type and back:
// integers little-endian and cut to their width, IEEE 754 halves, singles and
// doubles, bool as one byte, string with its terminating 0 and text without.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

// The bytes of one encoded value. Numbers are held in bytes; a text points
// at the value's own text (or at nursery memory for a converted value) and
// stays valid while that value does.
struct BufferEncodedValue {
    uint8_t bytes[8];
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};

// Encodes value as the data type; false for a type outside 1..13. The value
// conversions report a wrong kind as a runtime error.
bool Buffer_EncodeValue(int dataType, const RValue* value, BufferEncodedValue* out);

// Decodes Buffer_SizeOfType(dataType) bytes of a numeric data type into out
// (which holds nothing); false for string, text and unknown types.
bool Buffer_DecodeValue(int dataType, const uint8_t* bytes, RValue* out);

// Single precision to IEEE 754 half: rounded to nearest at the half's last
// bit with ties away from zero; NaN gives 0x7E00, magnitudes from 65520 the
// infinity, magnitudes too small for the smallest subnormal 0.
uint16_t HalfFromFloat(float value);
// Exact: every half, NaN payloads included, has an equal single.
float FloatFromHalf(uint16_t half);
