// Surrogate-pair escapes of JSON text written out as UTF-8, for json-c.

#include "engine/Files/Support/Json_SurrogatePairs.h"
#include "engine/Files/Support/UTF8.h"

#include <cstdint>
#include <cstring>


namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHighSurrogate(int32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(int32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether the text has a high-surrogate escape anywhere: most texts have
// none, and they pass with one search for backslashes.
bool MayHoldPair(const char* text)
{
    for (const char* p = std::strchr(text, '\\'); p != nullptr; p = std::strchr(p + 1, '\\')) {
        if (IsHighSurrogate(Json_EscapedUnit(p))) return true;
    }
    return false;
}

} // namespace

int32_t Json_EscapedUnit(const char* p)
{
    if (p[0] != '\\' || p[1] != 'u') return -1;
    int32_t unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = HexDigit(p[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool Json_ExpandSurrogatePairs(const char* text, std::string* out)
{
    if (text == nullptr || !MayHoldPair(text)) return false;
    std::string result;
    const char* copied = text; // the text before it is in result already
    const char* p = text;
    char quote = 0;            // the quote of the string p is in, 0 outside
    bool changed = false;
    while (*p != '\0') {
        if (quote == 0) {
            if (*p == '"' || *p == '\'') {
                quote = *p++;
            } else if (p[0] == '/' && p[1] == '*') {
                const char* end = std::strstr(p + 2, "*/");
                p = end != nullptr ? end + 2 : p + std::strlen(p);
            } else if (p[0] == '/' && p[1] == '/') {
                const char* end = std::strchr(p + 2, '\n');
                p = end != nullptr ? end + 1 : p + std::strlen(p);
            } else {
                ++p;
            }
            continue;
        }
        if (*p == quote) {
            quote = 0;
            ++p;
            continue;
        }
        if (*p != '\\') {
            ++p;
            continue;
        }
        const int32_t high = Json_EscapedUnit(p);
        const int32_t low = IsHighSurrogate(high) ? Json_EscapedUnit(p + 6) : -1;
        if (IsLowSurrogate(low)) {
            result.append(copied, p);
            char bytes[4];
            UTF8Writer writer{bytes};
            writer.PutChar(0x10000u + (static_cast<uint32_t>(high - 0xD800) << 10) + static_cast<uint32_t>(low - 0xDC00));
            result.append(bytes, writer.cursor);
            p += 12;
            copied = p;
            changed = true;
            continue;
        }
        // Any other escape: the backslash and the character it escapes.
        p += p[1] != '\0' ? 2 : 1;
    }
    if (!changed) return false;
    result.append(copied);
    *out = std::move(result);
    return true;
}
