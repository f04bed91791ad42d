/*
 * Converts text one code point at a time, with char32_t as the meeting point of both directions.
 * UTF-8 goes through the decoder and is split into 16-bit units; UTF-16 has its surrogate pairs
 * joined and goes through the encoder. Bad input turns into the replacement character on the way,
 * so neither direction reports an error.
 */
#include "host/os/TextConvert.h"

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Takes only values the decoder returns, so no surrogate or value above U+10FFFF arrives here.
// U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D, its lower ten DE00.
void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

} // namespace

char32_t HostText_DecodeUtf8(std::string_view text, size_t& pos)
{
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    ++pos;
    if (lead < 0x80)
        return lead;

    int extra;
    char32_t cp;
    // The range allowed for the second byte rules out overlong forms,
    // surrogates and values above U+10FFFF in one test (Unicode table 3-7).
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            lo = 0xA0;
        else if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return kHostText_Replacement; // C0, C1, F5-FF or a stray continuation byte
    }

    // Each continuation byte adds six low bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    // On a bad byte pos stays on it, so E2 82 41 gives one replacement and then 'A'.
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size())
            return kHostText_Replacement;
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        if (i == 0 ? (b < lo || b > hi) : !IsContinuation(b))
            return kHostText_Replacement; // the offending byte starts the next unit
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

size_t HostText_EncodeUtf8(char32_t cp, char* out)
{
    // Replaced before the length is chosen, so the branches below see only encodable values; the
    // replacement itself takes three bytes.
    if (IsSurrogate(cp) || cp > 0x10FFFF)
        cp = kHostText_Replacement;
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

void HostText_AppendUtf8(std::string& out, char32_t cp)
{
    char bytes[4];
    out.append(bytes, HostText_EncodeUtf8(cp, bytes));
}

std::u16string HostText_Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, and four bytes give two.
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size())
        AppendUtf16(out, HostText_DecodeUtf8(utf8, pos));
    return out;
}

std::string HostText_Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    // A single unit needs at most three bytes and a pair four, so this never has to grow.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i skips
                // the low half, which would otherwise be read as unpaired.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
                ++i;
            } else {
                cp = kHostText_Replacement;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = kHostText_Replacement;
        }
        HostText_AppendUtf8(out, cp);
    }
    return out;
}

size_t HostText_Length16(const char16_t* text)
{
    size_t n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}
