/*
 * Turns a script value into the bytes of one buffer element and back, with a 64-bit word as the
 * middle form. Encoding converts the value by data type into that word and stores its low bytes in
 * the caller's struct; string and text skip the word and hand out a pointer to the characters.
 * Decoding loads the word and then narrows or widens it so that sign and range survive. Half
 * floats go through a pair of bit-level converters on the way. No state is kept between calls.
 */
#include "engine/Files/Buffer/Buffer_Encoding.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"

namespace {

// On a little-endian machine the low n bytes of a word are already in stored
// order, so one block copy does; the byte loop is kept for other machines.
void StoreLE(uint8_t* out, uint64_t bits, int n)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &bits, static_cast<size_t>(n));
    } else {
        for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

// Bytes above n stay 0, so a negative S8 or S16 arrives without its sign; Buffer_DecodeValue
// restores it by casting to the narrow type.
uint64_t LoadLE(const uint8_t* in, int n)
{
    uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, in, static_cast<size_t>(n));
    } else {
        for (int i = 0; i < n; ++i) bits |= static_cast<uint64_t>(in[i]) << (8 * i);
    }
    return bits;
}

template <typename T>
uint64_t BitsOf(T value)
{
    static_assert(sizeof(T) <= 8);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}

// A string value's own text, or the text form of anything else.
const char* TextOf(const RValue* value)
{
    if (value->Kind() == KIND_STRING) {
        const char* text = RValueString::Text(value->pStr);
        // Buffer_EncodeValue runs strlen on the result, so a null text has to become an empty one.
        return text != nullptr ? text : "";
    }
    return Arg_GetString(value, 0);
}

} // namespace

uint16_t HalfFromFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t sign = (bits >> 16) & 0x8000u;
    const uint32_t e = (bits >> 23) & 0xFFu;
    const uint32_t m = bits & 0x7FFFFFu;
    if (e == 0xFF) return static_cast<uint16_t>(sign + (m != 0 ? 0x7E00u : 0x7C00u));
    // Exponent field 143 means 2^16, already above 65504, the largest finite half.
    if (e >= 143) return static_cast<uint16_t>(sign + 0x7C00u);
    // The mantissa rounded at its 13th bit, ties away from zero.
    const uint32_t r = m + 2 * (m & 0x1000u);
    if (e >= 113) {
        // The exponent bias drops from 127 to 15, hence 112: for 1.0, e is 127 and r is 0, which
        // gives 15 * 1024 = 0x3C00.
        if (r < 0x800000u) return static_cast<uint16_t>(sign + (e - 112) * 1024 + (r >> 13));
        // Rounding carried out of the mantissa, so the exponent goes up by one and the fraction is
        // 0. 65520 has e = 142 and r = 0x801000, which gives 31 * 1024 = 0x7C00, the infinity.
        return static_cast<uint16_t>(sign + (e - 111) * 1024);
    }
    // A subnormal. Shifts of 32 and more are spelled out: the processor would
    // take the count modulo 32 and turn 2^-46 into the smallest normal.
    const uint32_t shift = 126 - e;
    if (shift >= 32) return static_cast<uint16_t>(sign);
    // The hidden leading 1 is made explicit before the shift. 2^-15 has e = 112 and shift 14:
    // 0x800000 >> 14 is 512, and 512 units of 2^-24 are 2^-15.
    return static_cast<uint16_t>(sign + ((0x800000u + r) >> shift));
}

float FloatFromHalf(uint16_t half)
{
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t e = (half >> 10) & 0x1Fu;
    const uint32_t m = half & 0x3FFu;
    uint32_t bits;
    if (e == 0) {
        // Zero and subnormals have no hidden 1; m simply counts units of 2^-24. Negating the
        // magnitude keeps -0 apart from 0.
        const float magnitude = std::ldexp(static_cast<float>(m), -24);
        return sign != 0 ? -magnitude : magnitude;
    }
    if (e == 31) {
        bits = sign | 0x7F800000u | (m << 13);
    } else {
        bits = sign | ((e + 112) << 23) | (m << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool Buffer_EncodeValue(int dataType, const RValue* value, BufferEncodedValue* out)
{
    out->data = out->bytes;
    out->size = static_cast<uint32_t>(Buffer_SizeOfType(dataType));
    uint64_t bits = 0;
    switch (dataType) {
    case eBuffer_U8:
    case eBuffer_S8:
    case eBuffer_S16:
    case eBuffer_S32:
        // Only the low bytes are stored later, so too large a value wraps: 300 as eBuffer_U8
        // becomes 44.
        bits = static_cast<uint32_t>(Arg_GetInt32(value, 0));
        break;
    case eBuffer_U16:
    case eBuffer_U32:
        bits = Arg_GetUInt32(value, 0);
        break;
    case eBuffer_F16:
        bits = HalfFromFloat(static_cast<float>(Arg_GetReal(value, 0)));
        break;
    case eBuffer_F32:
        bits = BitsOf(Arg_GetFloat(value, 0));
        break;
    case eBuffer_F64:
        // Reals are what scripts nearly always write; they need no conversion.
        bits = BitsOf(value->Kind() == KIND_NUMBER ? value->val : Arg_GetReal(value, 0));
        break;
    case eBuffer_Bool:
        bits = Arg_GetBool(value, 0) ? 1 : 0;
        break;
    case eBuffer_U64:
        bits = static_cast<uint64_t>(RValue_ToInt64(value));
        break;
    case eBuffer_String:
    case eBuffer_Text: {
        const char* text = TextOf(value);
        out->data = reinterpret_cast<const uint8_t*>(text);
        out->size = static_cast<uint32_t>(std::strlen(text)) + (dataType == eBuffer_String ? 1 : 0);
        return true;
    }
    default:
        out->size = 0;
        return false;
    }
    StoreLE(out->bytes, bits, static_cast<int>(out->size));
    return true;
}

bool Buffer_DecodeValue(int dataType, const uint8_t* bytes, RValue* out)
{
    const int n = Buffer_SizeOfType(dataType);
    if (n == 0) return false;
    const uint64_t bits = LoadLE(bytes, n);
    switch (dataType) {
    case eBuffer_U8:
    case eBuffer_U16:
    case eBuffer_Bool:
        out->InitInt32(static_cast<int32_t>(bits));
        break;
    case eBuffer_S8:
        // The cast to the narrow type brings back the sign: byte 0xFF becomes -1, not 255.
        out->InitInt32(static_cast<int8_t>(bits));
        break;
    case eBuffer_S16:
        out->InitInt32(static_cast<int16_t>(bits));
        break;
    case eBuffer_U32:
        // Widened to 64 bits because values from 2147483648 up would turn negative in a 32-bit
        // integer.
        out->InitInt64(static_cast<int64_t>(bits));
        break;
    case eBuffer_S32:
        out->InitInt32(static_cast<int32_t>(static_cast<uint32_t>(bits)));
        break;
    case eBuffer_F16:
        out->InitReal(FloatFromHalf(static_cast<uint16_t>(bits)));
        break;
    case eBuffer_F32: {
        float f;
        const uint32_t b32 = static_cast<uint32_t>(bits);
        std::memcpy(&f, &b32, sizeof f);
        out->InitReal(f);
        break;
    }
    case eBuffer_F64: {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        out->InitReal(d);
        break;
    }
    case eBuffer_U64:
        // Script integers are signed, so values from 2^63 up come out negative with the same bits.
        out->InitInt64(static_cast<int64_t>(bits));
        break;
    default:
        return false;
    }
    return true;
}
