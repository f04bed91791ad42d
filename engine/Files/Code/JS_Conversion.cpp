/*
 * Converts script values to numbers, sending strings through a text parser. The parser skips
 * leading white space, picks hexadecimal, an infinity word or a decimal by the first characters,
 * and then accepts nothing but white space up to the terminator. Text that fails gives NaN with
 * status 0; an error is reported just for structs that are not instances.
 */
#include "engine/Files/Code/JS_Conversion.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Files/Code/RValueString.h"
#include "engine/Files/Code/RuntimeError.h"
#include "engine/Files/Object/Instance.h"

namespace {

locale_t CLocale()
{
    // Created on the first call and kept for the life of the process. A fixed "C" locale keeps '.'
    // as the decimal point whatever locale the process has set.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Decodes one UTF-8 code point at p; an ill-formed byte reads as itself
// (never white space above 0x7F) and advances by one.
uint32_t DecodeAt(const char* p, int* length)
{
    const auto b0 = static_cast<unsigned char>(p[0]);
    // The tests run left to right and stop at the first byte that is no continuation. A terminator
    // is none, so a sequence cut off by the end of the text is not read past it.
    auto cont = [p](int i) { return (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80; };
    if (b0 < 0x80) {
        *length = 1;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        *length = 2;
        // For example C2 A0 gives (2 << 6) | 0x20 = 0xA0, the no-break space.
        return ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(p[1]) & 0x3Fu);
    }
    if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        *length = 3;
        return ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(p[1]) & 0x3Fu) << 6) |
               (static_cast<unsigned char>(p[2]) & 0x3Fu);
    }
    if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        *length = 4;
        return ((b0 & 0x07u) << 18) | ((static_cast<unsigned char>(p[1]) & 0x3Fu) << 12) |
               ((static_cast<unsigned char>(p[2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(p[3]) & 0x3Fu);
    }
    *length = 1;
    // The replacement character is not white space, so a malformed byte ends the skipping and is
    // left for the parser to reject.
    return 0xFFFD;
}

// The white space of number texts: the ASCII controls and blank, no-break
// space, and the Unicode White_Space characters above it.
bool IsWhiteSpace(uint32_t c)
{
    switch (c) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

const char* SkipWhiteSpace(const char* p)
{
    for (;;) {
        int n = 1;
        // The terminator is tested before decoding, and n is the byte length of the character just
        // decoded, so the pointer steps over whole characters.
        if (*p == '\0' || !IsWhiteSpace(DecodeAt(p, &n))) return p;
        p += n;
    }
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void SetNumber(RValue* result, double d)
{
    result->kind = KIND_NUMBER;
    result->val = d;
}

} // namespace

void JS_TextToNumber(RValue* result, const char* text, bool preferInt64)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (text == nullptr) {
        SetNumber(result, 0.0);
        return;
    }
    const char* p = SkipWhiteSpace(text);
    // Empty or blank text is 0, not NaN.
    if (*p == '\0') {
        SetNumber(result, 0.0);
        return;
    }
    bool isInt64 = false;
    int64_t asInt64 = 0;
    double value = nan;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        // "0x" with no digit after it is NaN; strtod would have read the "0" and stopped at the x.
        if (!IsHexDigit(*p)) {
            SetNumber(result, nan);
            return;
        }
        uint64_t v = 0;
        for (; IsHexDigit(*p); ++p) {
            const char c = *p;
            // Setting bit 0x20 turns 'A'-'F' into lower case, so both 'F' and 'f' give 15.
            const unsigned d = c <= '9' ? static_cast<unsigned>(c - '0')
                                        : static_cast<unsigned>((c | 0x20) - 'a' + 10);
            v = (v << 4) | d; // higher digits shift out
        }
        // "0x7FFFFFFF" gives the double 2147483647 and "0x80000000" the int64 2147483648. With all
        // 64 bits set the cast gives -1.
        if (v > static_cast<uint64_t>(INT32_MAX) || preferInt64) {
            isInt64 = true;
            asInt64 = static_cast<int64_t>(v);
        } else {
            value = static_cast<double>(v);
        }
    } else if (std::strncmp(p, "Infinity", 8) == 0 || std::strncmp(p, "+Infinity", 9) == 0) {
        value = std::numeric_limits<double>::infinity();
        // p still stands on the sign or the 'I', which tells the 9-character word from the
        // 8-character one.
        p += p[0] == '+' ? 9 : 8;
    } else if (std::strncmp(p, "-Infinity", 9) == 0) {
        value = -std::numeric_limits<double>::infinity();
        p += 9;
    } else if ((*p >= '0' && *p <= '9') || *p == '.' || *p == '+' || *p == '-') {
        char* end = nullptr;
        value = strtod_l(p, &end, CLocale());
        // A lone "." or "+" holds no number, so strtod leaves end at the start.
        if (end == p) {
            SetNumber(result, nan);
            return;
        }
        p = end;
    } else {
        SetNumber(result, nan);
        return;
    }
    // Trailing text spoils the whole number: "12 " is 12 but "12px" is NaN.
    if (*SkipWhiteSpace(p) != '\0') {
        SetNumber(result, nan);
        return;
    }
    if (isInt64) {
        result->kind = KIND_INT64;
        result->v64 = asInt64;
    } else {
        SetNumber(result, value);
    }
}

int32_t JS_ToNumber(RValue* result, const RValue* value, bool preferInt64)
{
    switch (value->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // A bool keeps its value in the same double field as a number.
        SetNumber(result, value->val);
        return 0;
    case KIND_INT32:
    case KIND_REF:
        SetNumber(result, value->v32);
        return 0;
    case KIND_INT64:
        // Beyond 2^53 a double cannot hold every integer, so large values are rounded here.
        SetNumber(result, static_cast<double>(value->v64));
        return 0;
    case KIND_NULL:
    case KIND_UNDEFINED:
        SetNumber(result, 0.0);
        return 0;
    case KIND_STRING:
        JS_TextToNumber(result, value->pStr != nullptr ? value->pStr->text : nullptr, preferInt64);
        return 0;
    case KIND_STRUCT:
        if (value->pObj != nullptr && value->pObj->m_Kind == ZQOBJECT_KIND_INSTANCE) {
            SetNumber(result, static_cast<const CInstance*>(value->pObj)->m_ID);
            return 0;
        }
        // A struct converts through its "valueOf" / "toString" members, which
        // need calls through method values.
        ReportRuntimeError("unable to convert a struct to a number");
        return 1;
    default:
        // Status 0 with result untouched: the caller has to set result beforehand if it reads it
        // after such a kind.
        return 0;
    }
}
