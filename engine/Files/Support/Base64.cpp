/*
 * Turns bytes into base64 text and back, using one 64-character alphabet and a decode table
 * derived from it at compile time, so the two directions cannot disagree. Encoding works out the
 * full text length first and writes none of the text when it does not fit. Decoding relies on the
 * table giving -1 for the terminator and '=' as well as for foreign bytes, so a single sign test
 * ends the input.
 */
#include "engine/Files/Support/Base64.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Alphabet position of each byte value, or -1 for bytes outside the alphabet
// (the terminator and '=' included).
constexpr std::array<int8_t, 256> MakeDecodeTable()
{
    std::array<int8_t, 256> t{};
    for (auto& v : t)
        v = -1;
    // Stops at 64 because the array's 65th element is the string terminator, which must stay at -1
    // for the scans to end there.
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
    return t;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

// Saturates instead of wrapping, so an oversized 64-bit length stays a sensible value for %d and
// for an int result.
int ClampToInt(int64_t v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

// Length of the leading run of alphabet characters.
size_t AlphabetRun(const unsigned char* s)
{
    size_t n = 0;
    while (kDecode[s[n]] >= 0)
        ++n;
    return n;
}

}  // namespace

void Base64_Encode(const void* bytes, int32_t len, char* out, int64_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    const size_t n = (in != nullptr && len > 0) ? size_t(len) : 0;
    const int64_t textLen = int64_t((n + 2) / 3) * 4;
    // A null buffer counts as no room: an empty text then passes silently, and a longer one takes
    // the error path without touching out.
    if (out == nullptr)
        size = 0;

    if (textLen > size) {
        ReportRuntimeError("base64_encode:: error too small a buffer passed in to base64_encode, "
                           "encoded size %d, buffer size %d\n",
                           ClampToInt(textLen), ClampToInt(size));
        if (size > 0)
            out[0] = '\0';
        return;
    }

    char* o = out;
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
        o += 4;
    }
    if (n - i == 1) {
        // The missing low bits are zero: the single byte 0x4D gives positions 19 and 16, written
        // as TQ==.
        const uint32_t v = uint32_t(in[i]) << 16;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = '=';
        o[3] = '=';
        o += 4;
    } else if (n - i == 2) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = '=';
        o += 4;
    }
    // The terminator goes in only when it fits.
    if (textLen < size)
        *o = '\0';
}

int Base64_DecodedLength(const char* text)
{
    if (text == nullptr)
        return 0;
    const size_t L = std::strlen(text);
    // Rounding up keeps Q - 3 at or before the terminator: a length of 5 gives Q = 8 and a scan
    // from index 5, the terminator itself.
    const size_t Q = (L + 3) & ~size_t(3);
    if (Q < 4)
        return 0;
    // The characters of the last group after its first, up to the first
    // padding or non-alphabet character; the terminator stops the count.
    const size_t c = AlphabetRun(reinterpret_cast<const unsigned char*>(text) + (Q - 3));
    // For TWFuTQ, L is 6 and Q is 8; the scan from index 5 counts 1, and 3 for the group before it
    // makes 4 bytes.
    return ClampToInt(int64_t(c) + int64_t(3 * ((Q - 4) / 4)));
}

void Base64_Decode(const char* text, uint64_t size, uint8_t* out, bool terminate)
{
    if (out == nullptr || size == 0)
        return;
    const uint64_t room = terminate ? size - 1 : size;
    uint64_t written = 0;

    if (text != nullptr) {
        const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
        // Whole groups while three more bytes fit.
        while (room - written >= 3) {
            // Each lookup waits for the one before it to succeed, so nothing past the terminator
            // is read.
            const int a = kDecode[s[0]];
            const int b = a >= 0 ? kDecode[s[1]] : -1;
            const int c = b >= 0 ? kDecode[s[2]] : -1;
            const int d = c >= 0 ? kDecode[s[3]] : -1;
            if (d < 0)
                break;
            const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) |
                               uint32_t(d);
            out[written] = uint8_t(v >> 16);
            out[written + 1] = uint8_t(v >> 8);
            out[written + 2] = uint8_t(v);
            written += 3;
            s += 4;
        }
        // A short final group, or a full one cut by the output size.
        const size_t k = [&] {
            size_t run = 0;
            while (run < 4 && kDecode[s[run]] >= 0)
                ++run;
            return run;
        }();
        // k characters hold 6k bits, enough for k - 1 whole bytes: two give one, three give two,
        // and a lone character gives none.
        if (k >= 2) {
            uint32_t v = 0;
            for (size_t j = 0; j < k; ++j)
                v |= uint32_t(kDecode[s[j]]) << (18 - 6 * j);
            for (size_t j = 0; j + 1 < k && written < room; ++j)
                out[written++] = uint8_t(v >> (16 - 8 * j));
        }
    }
    if (terminate)
        out[written] = '\0';
}
