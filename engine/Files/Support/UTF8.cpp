#include "engine/Files/Support/UTF8.h"

namespace {

// The smallest code point that needs a sequence of n bytes, so that longer
// (overlong) encodings of smaller values are refused.
constexpr uint32_t kSmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};

// Bytes of the sequence a lead byte announces; 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

size_t UTF8_LengthN(const char* text, size_t length)
{
    if (text == nullptr || length == 0) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // The first byte always starts a character, continuation byte or not.
    size_t count = 1;
    for (size_t i = 1; i < length; ++i) count += UTF8_IsContinuation(bytes[i]) ? 0 : 1;
    return count;
}

size_t UTF8_Length(const char* text)
{
    if (text == nullptr) return 0;
    size_t length = 0;
    while (text[length] != '\0') ++length;
    return UTF8_LengthN(text, length);
}

uint32_t UTF8_DecodeChar(const char** cursor)
{
    const auto* p = reinterpret_cast<const unsigned char*>(*cursor);
    if (*p == 0) return 0;
    const int expected = SequenceLength(*p);
    uint32_t value = expected == 1   ? *p
                     : expected == 2 ? (*p & 0x1Fu)
                     : expected == 3 ? (*p & 0x0Fu)
                                     : (*p & 0x07u);
    int taken = 1;
    ++p;
    // The character runs over every continuation byte that follows, whether
    // the lead byte announced it or not.
    while (UTF8_IsContinuation(*p)) {
        if (taken < expected) value = (value << 6) | (*p & 0x3Fu);
        ++taken;
        ++p;
    }
    *cursor = reinterpret_cast<const char*>(p);
    const bool wellFormed = expected != 0 && taken == expected && value >= kSmallestOfLength[expected] &&
                            value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    return wellFormed ? value : kUTF8_Replacement;
}

size_t UTF8_Advance(const char* text, size_t length, size_t pos, size_t count)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (count > 0 && pos < length) {
        ++pos;
        while (pos < length && UTF8_IsContinuation(bytes[pos])) ++pos;
        --count;
    }
    return pos < length ? pos : length;
}

void UTF8Writer::PutChar(uint32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kUTF8_Replacement;
    auto* out = reinterpret_cast<unsigned char*>(cursor);
    if (codePoint < 0x80) {
        *out++ = static_cast<unsigned char>(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    }
    cursor = reinterpret_cast<char*>(out);
}

const char* UTF8_FindLast(const char* text, uint32_t a, uint32_t b)
{
    if (text == nullptr) return nullptr;
    // A forward decode finds the same last match as a scan from the
    // terminator, and it cannot be misled by ill-formed sequences.
    const char* found = nullptr;
    const char* cursor = text;
    while (*cursor != '\0') {
        const char* start = cursor;
        const uint32_t cp = UTF8_DecodeChar(&cursor);
        if (cp == a || cp == b) found = start;
    }
    return found;
}
