#include "engine/Files/Code/Value/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// A double's exact decimal expansion has at most 767 significant digits, so
// digits asked for beyond that are all zero and would be dropped anyway.
constexpr int32_t kMaxDigits = 768;

// Room the layout needs around k digits: sign, "0." and five zeros, or up to
// 20 zeros after the digits, or the exponent; plus the NUL.
constexpr size_t kLayoutRoom = 24;

// Any shortest text fits here: 17 digits, 20 zeros, sign, NUL.
constexpr size_t kShortestRoom = 40;

// Writes a fixed text when it fits (with its NUL).
char* PutWord(char* buffer, size_t size, const char* word)
{
    const size_t length = std::strlen(word);
    if (length + 1 > size) return nullptr;
    std::memcpy(buffer, word, length + 1);
    return buffer + length;
}

// Rewrites std::to_chars' scientific text of a finite non-zero double
// ("-d.ddde+XX", at text, ending at end) into our layout, in place, and
// NUL-terminates it. The buffer has room for k + kLayoutRoom bytes. The
// moves are a few bytes each, so plain loops beat library calls here.
char* LayoutInPlace(char* text, char* end)
{
    char* first = text + (text[0] == '-' ? 1 : 0);
    // The exponent has two or three digits: its 'e' is 4 or 5 from the end.
    char* ePos = end - 4;
    if (*ePos != 'e') --ePos;
    const bool exponentNegative = ePos[1] == '-';
    int32_t exponent = 0;
    for (const char* q = ePos + 2; q < end; ++q) exponent = exponent * 10 + (*q - '0');

    // Digits: first[0], then restLength more at first + 2 (trailing zeros of
    // a precision form dropped).
    int32_t restLength = first[1] == '.' ? static_cast<int32_t>(ePos - (first + 2)) : 0;
    while (restLength > 0 && first[1 + restLength] == '0') --restLength;
    const int32_t k = restLength + 1;
    const int32_t e = (exponentNegative ? -exponent : exponent) + 1;

    char* p;
    if (e < -5 || e > k + 20) {
        p = restLength > 0 ? first + 2 + restLength : first + 1;
        *p++ = 'e';
        *p++ = exponentNegative ? '-' : '+';
        if (exponent >= 100) *p++ = static_cast<char>('0' + exponent / 100);
        if (exponent >= 10) *p++ = static_cast<char>('0' + exponent / 10 % 10);
        *p++ = static_cast<char>('0' + exponent % 10);
    } else if (e > 0) {
        if (e >= k) {
            // "d.abc" -> "dabc" and e - k zeros.
            for (int32_t i = 0; i < restLength; ++i) first[1 + i] = first[2 + i];
            p = first + k;
            for (int32_t i = 0; i < e - k; ++i) *p++ = '0';
        } else {
            // "d.abcd" -> "dab.cd": the digits after the new point stay put.
            for (int32_t i = 0; i < e - 1; ++i) first[1 + i] = first[2 + i];
            first[e] = '.';
            p = first + 2 + restLength;
        }
    } else {
        // "d.abc" -> "0.", -e zeros, "dabc".
        const int32_t zeros = -e;
        const char lead = first[0];
        char* digits = first + 2 + zeros;
        for (int32_t i = restLength - 1; i >= 0; --i) digits[1 + i] = first[2 + i];
        digits[0] = lead;
        first[0] = '0';
        first[1] = '.';
        for (int32_t i = 0; i < zeros; ++i) first[2 + i] = '0';
        p = digits + k;
    }
    *p = '\0';
    return p;
}

} // namespace

char* Number_FormatShortest(char* buffer, double x, int32_t precision, size_t size)
{
    if (buffer == nullptr) return nullptr;
    if (precision < 0) precision = 0;
    if (size < static_cast<size_t>(precision) + 10) return nullptr;
    if (precision > kMaxDigits) precision = kMaxDigits;

    if (std::isnan(x)) return PutWord(buffer, size, "NaN");
    if (std::isinf(x)) return PutWord(buffer, size, x < 0 ? "-Infinity" : "Infinity");
    if (x == 0) return PutWord(buffer, size, std::signbit(x) ? "-0" : "0");

    // std::to_chars gives the shortest round-trip digits (or correctly rounded
    // ones for a precision); the layout is ours.
    if (precision == 0 && size >= kShortestRoom) {
        const std::to_chars_result r = std::to_chars(buffer, buffer + size, x, std::chars_format::scientific);
        if (r.ec != std::errc{}) return nullptr;
        return LayoutInPlace(buffer, r.ptr);
    }
    // Small buffers and precisions: lay out aside and copy when it fits.
    char text[kMaxDigits + 8 + kLayoutRoom];
    const std::to_chars_result r =
        precision == 0 ? std::to_chars(text, text + sizeof text, x, std::chars_format::scientific)
                       : std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, precision - 1);
    if (r.ec != std::errc{}) return nullptr;
    char* end = LayoutInPlace(text, r.ptr);
    const auto length = static_cast<size_t>(end - text);
    if (length + 1 > size) return nullptr;
    std::memcpy(buffer, text, length + 1);
    return buffer + length;
}
