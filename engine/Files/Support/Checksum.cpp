/*
 * Computes CRC-32, SHA-1 and MD5 over memory, using x86 instructions for CRC-32 and SHA-1 when the
 * processor has them and the portable switch is off; both routes give the same results. The CRC
 * functions pass the raw register in and out, so a running value can be fed back in to continue.
 * The two hashes work on a context that goes through Init, then Update calls, then Final. Update
 * keeps an incomplete 64-byte block in the context and hands whole blocks to the compression code
 * straight from the caller's memory.
 */
#include "engine/Files/Support/Checksum.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define LH_CHECKSUM_X86 1
#endif

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

inline uint32_t ByteSwap32(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// Copying through memcpy allows unaligned addresses, which arise when the hashes walk a caller's
// buffer from an arbitrary start.
inline uint32_t LoadLE32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return kLittleEndian ? v : ByteSwap32(v);
}

inline uint32_t LoadBE32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return kLittleEndian ? ByteSwap32(v) : v;
}

// On a big-endian machine the two halves trade places and each is byte-swapped, so that input byte
// 0 lands in the lowest bits, where CrcSlice8 looks for it.
inline uint64_t LoadLE64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (!kLittleEndian)
        v = (uint64_t(ByteSwap32(uint32_t(v))) << 32) | ByteSwap32(uint32_t(v >> 32));
    return v;
}

// ---- processor features -----------------------------------------------------

std::atomic<bool> g_portableOnly{false};

struct CpuFeatures {
    bool sha = false;     // SHA-1/SHA-256 instructions, with SSSE3 and SSE4.1
    bool clmul = false;   // carry-less multiply, with SSE4.1
};

// A cpuid leaf the processor does not offer leaves its flags false. Without leaf 7 the carry-less
// multiply can still be reported, since it comes from leaf 1.
CpuFeatures DetectCpu()
{
    CpuFeatures f;
#ifdef LH_CHECKSUM_X86
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return f;
    // Both bits are taken out of c now because the leaf 7 query overwrites it.
    const bool ssse3 = (c & bit_SSSE3) != 0;
    const bool sse41 = (c & bit_SSE4_1) != 0;
    f.clmul = sse41 && (c & bit_PCLMUL) != 0;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d))
        f.sha = ssse3 && sse41 && (b & bit_SHA) != 0;
#endif
    return f;
}

const CpuFeatures& Cpu()
{
    // The function-local static makes the query run once, with initialisation that is safe when
    // several threads arrive together.
    static const CpuFeatures features = DetectCpu();
    return features;
}

// Relaxed order is enough because the flag guards no other data. The SHA-1 routines take and leave
// the same state, so a switch between two calls in the middle of a message does not change the
// hash.
bool UseSha() { return !g_portableOnly.load(std::memory_order_relaxed) && Cpu().sha; }

// ---- CRC-32 -------------------------------------------------------------------

// Slicing-by-8 tables: table[0] is the standard byte table; table[k][i] is the
// register change of byte i followed by k zero bytes.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables()
{
    CrcTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        // The polynomial is in bit-reflected form, so the register shifts right and the bit that
        // falls out decides whether the polynomial is mixed in.
        uint32_t r = i;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
        t[0][i] = r;
    }
    // Pushes each entry of the previous table through one more zero byte, so the tables have to be
    // filled in ascending k.
    for (size_t k = 1; k < 8; ++k)
        for (size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr CrcTables kCrc = MakeCrcTables();
// Two known entries pin the polynomial and the bit order: a slip in the table code stops the build
// instead of changing checksums.
static_assert(kCrc[0][1] == 0x77073096u && kCrc[0][255] == 0x2D02EF8Du);

// The start-up code marks the table built; the table itself is a compile-time
// constant, so checksums taken before that are already correct.
std::atomic<bool> g_crcTableBuilt{false};

// Advances the raw register over n bytes, eight at a time and then singly. It needs no alignment
// and returns crc unchanged when n is 0.
uint32_t CrcSlice8(uint32_t crc, const uint8_t* p, size_t n)
{
    while (n >= 8) {
        const uint64_t v = LoadLE64(p);
        // The old register overlaps just the first four bytes, so it is mixed into lo alone. Byte
        // 0 still has seven bytes behind it and uses table 7, while byte 7 has none and uses table
        // 0. The XOR of the eight lookups equals eight single-byte steps.
        const uint32_t lo = uint32_t(v) ^ crc;
        const uint32_t hi = uint32_t(v >> 32);
        crc = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^
              kCrc[4][lo >> 24] ^ kCrc[3][hi & 0xFF] ^ kCrc[2][(hi >> 8) & 0xFF] ^
              kCrc[1][(hi >> 16) & 0xFF] ^ kCrc[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n--)
        crc = (crc >> 8) ^ kCrc[0][(crc ^ *p++) & 0xFF];
    return crc;
}

#ifdef LH_CHECKSUM_X86
// Carry-less multiplication folding (the method of Intel's "Fast CRC
// Computation for Generic Polynomials Using PCLMULQDQ"), in the bit-reflected
// domain of polynomial 0xEDB88320. Takes and returns the raw register; n is a
// multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) uint32_t CrcClmul(uint32_t crc, const uint8_t* p, size_t n)
{
    // x^(k) mod P constants for folding across 512 bits, 128 bits and 64 bits,
    // and the Barrett reduction pair (P and floor(x^64 / P)).
    const __m128i k1k2 = _mm_set_epi64x(0x01C6E41596LL, 0x0154442BD4LL);
    // _mm_set_epi64x takes the high half first, so the right-hand constant is the one that
    // selector 0x00 multiplies with and the left-hand one belongs to 0x11. Swapping a pair would
    // break the folding.
    const __m128i k3k4 = _mm_set_epi64x(0x00CCAA009ELL, 0x01751997D0LL);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163CD6124LL);
    const __m128i poly = _mm_set_epi64x(0x01F7011641LL, 0x01DB710641LL);
    // Keeps the low 32 bits of each 64-bit half, which is what the final reduction steps multiply.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    const __m128i* in = reinterpret_cast<const __m128i*>(p);

    // Mixing the register into the first four message bytes has the same effect as starting the
    // division from it.
    __m128i x1 = _mm_xor_si128(_mm_loadu_si128(in + 0), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = _mm_loadu_si128(in + 1);
    __m128i x3 = _mm_loadu_si128(in + 2);
    __m128i x4 = _mm_loadu_si128(in + 3);
    in += 4;
    n -= 64;

    while (n >= 64) {
        // Each lane moves 512 bits ahead: its low half times one constant and its high half times
        // the other are combined with the 16 bytes found four blocks later. The low products are
        // taken first because the next four lines overwrite the lanes.
        const __m128i l1 = _mm_clmulepi64_si128(x1, k1k2, 0x00);
        const __m128i l2 = _mm_clmulepi64_si128(x2, k1k2, 0x00);
        const __m128i l3 = _mm_clmulepi64_si128(x3, k1k2, 0x00);
        const __m128i l4 = _mm_clmulepi64_si128(x4, k1k2, 0x00);
        x1 = _mm_clmulepi64_si128(x1, k1k2, 0x11);
        x2 = _mm_clmulepi64_si128(x2, k1k2, 0x11);
        x3 = _mm_clmulepi64_si128(x3, k1k2, 0x11);
        x4 = _mm_clmulepi64_si128(x4, k1k2, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, l1), _mm_loadu_si128(in + 0));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, l2), _mm_loadu_si128(in + 1));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, l3), _mm_loadu_si128(in + 2));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, l4), _mm_loadu_si128(in + 3));
        in += 4;
        n -= 64;
    }

    // Fold the four lanes into one, then any remaining 16-byte blocks.
    auto fold = [&](__m128i acc, __m128i next) __attribute__((target("pclmul,sse4.1"))) {
        // The lambda carries its own target attribute because its body is a separate function to
        // the compiler. It moves acc forward by 128 bits onto next.
        const __m128i lo = _mm_clmulepi64_si128(acc, k3k4, 0x00);
        const __m128i hi = _mm_clmulepi64_si128(acc, k3k4, 0x11);
        return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
    };
    // Lanes are joined in message order, x1 holding the earliest bytes. Each fold accounts for
    // exactly one block of distance, so the order cannot change.
    x1 = fold(x1, x2);
    x1 = fold(x1, x3);
    x1 = fold(x1, x4);
    // For n = 96 the first loads take 64 bytes and this loop folds the other 32. A length that is
    // not a multiple of 16 would leave its last bytes out of the result.
    while (n >= 16) {
        x1 = fold(x1, _mm_loadu_si128(in));
        ++in;
        n -= 16;
    }

    // 128 bits to 64, then Barrett reduction to 32.
    __m128i t = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    // t is the low half multiplied by the upper constant; joined to the high half it leaves 96
    // bits. The next step folds the lowest 32 of those onto the upper 64.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), t);
    t = _mm_srli_si128(x1, 4);
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00);
    x1 = _mm_xor_si128(x1, t);

    // The low word times the quotient constant gives the quotient, and the quotient times P
    // cancels that low word. The remainder is left in lane 1, which is why lane 1 and not lane 0
    // is returned.
    t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
    x1 = _mm_xor_si128(x1, t);
    return uint32_t(_mm_extract_epi32(x1, 1));
}
#endif

uint32_t CrcRegister(uint32_t crc, const uint8_t* p, size_t n)
{
#ifdef LH_CHECKSUM_X86
    // Folding needs four full 16-byte lanes to start, so shorter input goes to the tables. For n =
    // 100 the bulk is 96 bytes and CrcSlice8 finishes the last 4; both use the same raw register,
    // so it passes between them without conversion.
    if (n >= 64 && !g_portableOnly.load(std::memory_order_relaxed) && Cpu().clmul) {
        const size_t bulk = n & ~size_t(15);
        crc = CrcClmul(crc, p, bulk);
        p += bulk;
        n -= bulk;
    }
#endif
    return CrcSlice8(crc, p, n);
}

// ---- SHA-1 --------------------------------------------------------------------

#define SHA1_F0(b, c, d) ((((c) ^ (d)) & (b)) ^ (d))
#define SHA1_F1(b, c, d) ((b) ^ (c) ^ (d))
// A majority vote: a result bit is set when at least two of the three inputs have it.
#define SHA1_F2(b, c, d) (((b) & (c)) | (((b) | (c)) & (d)))
#define SHA1_F3(b, c, d) ((b) ^ (c) ^ (d))
// Sixteen words serve as a ring for all 80 rounds. From t = 16 on, slot t & 15 still holds the
// word of 16 rounds earlier and is replaced in place, so the rounds must run in ascending t and
// expand this macro once per round.
#define SHA1_W(t)                                                                         \
    ((t) < 16 ? w[(t) & 15]                                                               \
              : (w[(t) & 15] = std::rotl(w[((t) - 3) & 15] ^ w[((t) - 8) & 15] ^          \
                                             w[((t) - 14) & 15] ^ w[(t) & 15],            \
                                         1)))
// Updates e and b where they stand instead of shifting five variables along; the next round gets
// the shifted roles by naming the variables in a different order.
#define SHA1_R(F, K, a, b, c, d, e, t)                                                    \
    do {                                                                                  \
        e += std::rotl(a, 5) + F(b, c, d) + (K) + SHA1_W(t);                              \
        b = std::rotl(b, 30);                                                             \
    } while (0)
// After five rounds each variable is back in its first role, so calls can follow one another with
// t going up by 5.
#define SHA1_R5(F, K, t)                                                                  \
    SHA1_R(F, K, a, b, c, d, e, (t));                                                     \
    SHA1_R(F, K, e, a, b, c, d, (t) + 1);                                                 \
    SHA1_R(F, K, d, e, a, b, c, (t) + 2);                                                 \
    SHA1_R(F, K, c, d, e, a, b, (t) + 3);                                                 \
    SHA1_R(F, K, b, c, d, e, a, (t) + 4)

void Sha1BlocksPortable(uint32_t H[5], const uint8_t* p, size_t blocks)
{
    uint32_t w[16];
    while (blocks--) {
        for (int i = 0; i < 16; ++i)
            w[i] = LoadBE32(p + 4 * i);
        uint32_t a = H[0], b = H[1], c = H[2], d = H[3], e = H[4];
        SHA1_R5(SHA1_F0, 0x5A827999u, 0);
        SHA1_R5(SHA1_F0, 0x5A827999u, 5);
        SHA1_R5(SHA1_F0, 0x5A827999u, 10);
        SHA1_R5(SHA1_F0, 0x5A827999u, 15);
        SHA1_R5(SHA1_F1, 0x6ED9EBA1u, 20);
        SHA1_R5(SHA1_F1, 0x6ED9EBA1u, 25);
        SHA1_R5(SHA1_F1, 0x6ED9EBA1u, 30);
        SHA1_R5(SHA1_F1, 0x6ED9EBA1u, 35);
        SHA1_R5(SHA1_F2, 0x8F1BBCDCu, 40);
        SHA1_R5(SHA1_F2, 0x8F1BBCDCu, 45);
        SHA1_R5(SHA1_F2, 0x8F1BBCDCu, 50);
        SHA1_R5(SHA1_F2, 0x8F1BBCDCu, 55);
        SHA1_R5(SHA1_F3, 0xCA62C1D6u, 60);
        SHA1_R5(SHA1_F3, 0xCA62C1D6u, 65);
        SHA1_R5(SHA1_F3, 0xCA62C1D6u, 70);
        SHA1_R5(SHA1_F3, 0xCA62C1D6u, 75);
        // The block's result is added to the state it started from, and the sum is the starting
        // state of the next block.
        H[0] += a;
        H[1] += b;
        H[2] += c;
        H[3] += d;
        H[4] += e;
        p += 64;
    }
}

#undef SHA1_R5
#undef SHA1_R
#undef SHA1_W
#undef SHA1_F3
#undef SHA1_F2
#undef SHA1_F1
#undef SHA1_F0

#ifdef LH_CHECKSUM_X86
// The SHA extension: four rounds per instruction. The state sits in one vector
// with A in the top lane; E travels in the top lane of a second vector, made
// from the A of two groups before (sha1nexte) plus the group's message words.
// Group g >= 4 first extends the schedule: M0 = msg2(msg1(M0, M1) ^ M2, M3),
// the four message vectors rotating through M0..M3.
#define SHA1_NI_GROUP(F, M0, M1, M2, M3)                                                  \
    M0 = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(M0, M1), M2), M3);           \
    e = _mm_sha1nexte_epu32(prev, M0);                                                    \
    prev = abcd;                                                                          \
    abcd = _mm_sha1rnds4_epu32(abcd, e, F)

// Does the same work as Sha1BlocksPortable but uses instructions that fault on a processor without
// them, so it must be reached through the UseSha test in Sha1Blocks. H keeps its ordinary word
// order outside; it is reversed on entry and again on exit.
__attribute__((target("sha,sse4.1,ssse3"))) void Sha1BlocksShaNi(uint32_t H[5], const uint8_t* p,
                                                                 size_t blocks)
{
    // Reverses all 16 bytes of a vector, which both converts the big-endian message words and puts
    // the earliest word in the top lane, where the SHA instructions expect it.
    const __m128i mask = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(H)), 0x1B);
    __m128i e0 = _mm_set_epi32(int(H[4]), 0, 0, 0);

    while (blocks--) {
        const __m128i abcdSave = abcd;
        const __m128i* in = reinterpret_cast<const __m128i*>(p);
        __m128i m0 = _mm_shuffle_epi8(_mm_loadu_si128(in + 0), mask);
        __m128i m1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), mask);
        __m128i m2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), mask);
        __m128i m3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), mask);

        // The first group adds E as it is. Later groups use sha1nexte, which derives E by rotating
        // the A held in prev by 30 bits. e0 itself is left alone until the end of the block, where
        // the starting E is needed again.
        __m128i e = _mm_add_epi32(e0, m0);
        __m128i prev = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        e = _mm_sha1nexte_epu32(prev, m1);
        prev = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        e = _mm_sha1nexte_epu32(prev, m2);
        prev = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        e = _mm_sha1nexte_epu32(prev, m3);
        prev = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);

        // The first argument picks the round function and constant, changing every 20 rounds, that
        // is every five groups counting the four above. Each group overwrites its first message
        // vector with the newest four schedule words, so the next group begins one vector further
        // on.
        SHA1_NI_GROUP(0, m0, m1, m2, m3);  // rounds 16-19
        SHA1_NI_GROUP(1, m1, m2, m3, m0);
        SHA1_NI_GROUP(1, m2, m3, m0, m1);
        SHA1_NI_GROUP(1, m3, m0, m1, m2);
        SHA1_NI_GROUP(1, m0, m1, m2, m3);
        SHA1_NI_GROUP(1, m1, m2, m3, m0);  // rounds 36-39
        SHA1_NI_GROUP(2, m2, m3, m0, m1);
        SHA1_NI_GROUP(2, m3, m0, m1, m2);
        SHA1_NI_GROUP(2, m0, m1, m2, m3);
        SHA1_NI_GROUP(2, m1, m2, m3, m0);
        SHA1_NI_GROUP(2, m2, m3, m0, m1);  // rounds 56-59
        SHA1_NI_GROUP(3, m3, m0, m1, m2);
        SHA1_NI_GROUP(3, m0, m1, m2, m3);
        SHA1_NI_GROUP(3, m1, m2, m3, m0);
        SHA1_NI_GROUP(3, m2, m3, m0, m1);
        SHA1_NI_GROUP(3, m3, m0, m1, m2);  // rounds 76-79

        // prev holds the state from before the last four rounds, and its A rotated by 30 is the
        // final E. Adding the untouched e0 does for E what the next line does for A to D.
        e0 = _mm_sha1nexte_epu32(prev, e0);
        abcd = _mm_add_epi32(abcd, abcdSave);
        p += 64;
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(H), _mm_shuffle_epi32(abcd, 0x1B));
    H[4] = uint32_t(_mm_extract_epi32(e0, 3));
}

#undef SHA1_NI_GROUP
#endif

void Sha1Blocks(uint32_t H[5], const uint8_t* p, size_t blocks)
{
#ifdef LH_CHECKSUM_X86
    if (UseSha()) {
        Sha1BlocksShaNi(H, p, blocks);
        return;
    }
#endif
    Sha1BlocksPortable(H, p, blocks);
}

// ---- MD5 ------------------------------------------------------------------------

#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
// The same bit selection as MD5_F with other roles: here z chooses between x and y.
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))
// The rotation comes before b is added. As in SHA-1, the result stays in place and the callers
// rotate the variable names, which are back in their first roles after four steps.
#define MD5_STEP(f, a, b, c, d, xk, t, s)                                                 \
    do {                                                                                  \
        a += f(b, c, d) + (xk) + (t);                                                     \
        a = std::rotl(a, s) + b;                                                          \
    } while (0)

// Runs one 64-byte block, given as sixteen words already in native order, so Final can place the
// length words directly. The state is read at the start and added to at the end.
__attribute__((always_inline)) inline void Md5Compress(uint32_t state[4], const uint32_t x[16])
{
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    MD5_STEP(MD5_F, a, b, c, d, x[ 0], 0xD76AA478u,  7);
    MD5_STEP(MD5_F, d, a, b, c, x[ 1], 0xE8C7B756u, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[ 2], 0x242070DBu, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[ 3], 0xC1BDCEEEu, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[ 4], 0xF57C0FAFu,  7);
    MD5_STEP(MD5_F, d, a, b, c, x[ 5], 0x4787C62Au, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[ 6], 0xA8304613u, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[ 7], 0xFD469501u, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[ 8], 0x698098D8u,  7);
    MD5_STEP(MD5_F, d, a, b, c, x[ 9], 0x8B44F7AFu, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[10], 0xFFFF5BB1u, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895CD7BEu, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6B901122u,  7);
    MD5_STEP(MD5_F, d, a, b, c, x[13], 0xFD987193u, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[14], 0xA679438Eu, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49B40821u, 22);
    // The second round takes the words in the order (5i + 1) mod 16: 1, 6, 11, 0 and so on.
    MD5_STEP(MD5_G, a, b, c, d, x[ 1], 0xF61E2562u,  5);
    MD5_STEP(MD5_G, d, a, b, c, x[ 6], 0xC040B340u,  9);
    MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265E5A51u, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[ 0], 0xE9B6C7AAu, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[ 5], 0xD62F105Du,  5);
    MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453u,  9);
    MD5_STEP(MD5_G, c, d, a, b, x[15], 0xD8A1E681u, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[ 4], 0xE7D3FBC8u, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[ 9], 0x21E1CDE6u,  5);
    MD5_STEP(MD5_G, d, a, b, c, x[14], 0xC33707D6u,  9);
    MD5_STEP(MD5_G, c, d, a, b, x[ 3], 0xF4D50D87u, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[ 8], 0x455A14EDu, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[13], 0xA9E3E905u,  5);
    MD5_STEP(MD5_G, d, a, b, c, x[ 2], 0xFCEFA3F8u,  9);
    MD5_STEP(MD5_G, c, d, a, b, x[ 7], 0x676F02D9u, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8D2A4C8Au, 20);
    // The third round uses (3i + 5) mod 16: 5, 8, 11, 14 and so on.
    MD5_STEP(MD5_H, a, b, c, d, x[ 5], 0xFFFA3942u,  4);
    MD5_STEP(MD5_H, d, a, b, c, x[ 8], 0x8771F681u, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6D9D6122u, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[14], 0xFDE5380Cu, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[ 1], 0xA4BEEA44u,  4);
    MD5_STEP(MD5_H, d, a, b, c, x[ 4], 0x4BDECFA9u, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[ 7], 0xF6BB4B60u, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[10], 0xBEBFBC70u, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289B7EC6u,  4);
    MD5_STEP(MD5_H, d, a, b, c, x[ 0], 0xEAA127FAu, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[ 3], 0xD4EF3085u, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[ 6], 0x04881D05u, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[ 9], 0xD9D4D039u,  4);
    MD5_STEP(MD5_H, d, a, b, c, x[12], 0xE6DB99E5u, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1FA27CF8u, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[ 2], 0xC4AC5665u, 23);
    // The fourth round uses 7i mod 16: 0, 7, 14, 5 and so on.
    MD5_STEP(MD5_I, a, b, c, d, x[ 0], 0xF4292244u,  6);
    MD5_STEP(MD5_I, d, a, b, c, x[ 7], 0x432AFF97u, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[14], 0xAB9423A7u, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[ 5], 0xFC93A039u, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655B59C3u,  6);
    MD5_STEP(MD5_I, d, a, b, c, x[ 3], 0x8F0CCC92u, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[10], 0xFFEFF47Du, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[ 1], 0x85845DD1u, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[ 8], 0x6FA87E4Fu,  6);
    MD5_STEP(MD5_I, d, a, b, c, x[15], 0xFE2CE6E0u, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[ 6], 0xA3014314u, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4E0811A1u, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[ 4], 0xF7537E82u,  6);
    MD5_STEP(MD5_I, d, a, b, c, x[11], 0xBD3AF235u, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[ 2], 0x2AD7D2BBu, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[ 9], 0xEB86D391u, 21);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

#undef MD5_STEP
#undef MD5_I
#undef MD5_H
#undef MD5_G
#undef MD5_F

void Md5Blocks(uint32_t state[4], const uint8_t* p, size_t blocks)
{
    uint32_t x[16];
    while (blocks--) {
        for (int i = 0; i < 16; ++i)
            x[i] = LoadLE32(p + 4 * i);
        Md5Compress(state, x);
        p += 64;
    }
}

}  // namespace

// ---- CRC-32 ---------------------------------------------------------------------

void CRC32_InitTable()
{
    g_crcTableBuilt.store(true, std::memory_order_release);
}

// Returns the register without the closing inversion, so the customary CRC-32 value is this result
// XOR 0xFFFFFFFF. Null or empty input gives the starting register, which is still valid to
// continue from.
uint32_t CRC32_Bytes(const void* bytes, int32_t len)
{
    if (bytes == nullptr || len <= 0)
        return 0xFFFFFFFFu;
    return CrcRegister(0xFFFFFFFFu, static_cast<const uint8_t*>(bytes), size_t(len));
}

// Expects a raw register as CRC32_Bytes returns it, not an inverted one. Running it over a second
// piece gives the same value as one call over both pieces joined, and an empty piece changes
// nothing.
uint32_t CRC32_Continue(uint32_t crc, const void* bytes, int32_t len)
{
    if (bytes == nullptr || len <= 0)
        return crc;
    return CrcRegister(crc, static_cast<const uint8_t*>(bytes), size_t(len));
}

// The terminator is not part of the checksum, and the length is passed on as size_t rather than
// through the int32_t of the other two functions.
uint32_t CRC32_String(const char* text)
{
    if (text == nullptr)
        return 0xFFFFFFFFu;
    return CrcRegister(0xFFFFFFFFu, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

// ---- SHA-1 ------------------------------------------------------------------------

void SHA1::Init(SHA1Context* ctx)
{
    // These starting values and cleared flags are needed again for each new message: after Final,
    // computed stays set and Update accepts no more data.
    ctx->H[0] = 0x67452301u;
    ctx->H[1] = 0xEFCDAB89u;
    ctx->H[2] = 0x98BADCFEu;
    ctx->H[3] = 0x10325476u;
    ctx->H[4] = 0xC3D2E1F0u;
    ctx->lengthLow = 0;
    ctx->lengthHigh = 0;
    ctx->blockIndex = 0;
    ctx->computed = 0;
    ctx->corrupted = 0;
}

void SHA1::Update(SHA1Context* ctx, const void* bytes, int32_t len)
{
    // An empty call leaves before the flag test, so it does not spoil a finished context; data
    // arriving after Final does, and a later Final then returns 0.
    if (len <= 0)
        return;
    if (ctx->computed || ctx->corrupted) {
        ctx->corrupted = 1;
        return;
    }
    if (bytes == nullptr)
        return;

    // The length counter holds 2^64 - 1 bits at most: the byte that carries
    // it past that is still taken in, and nothing after it.
    const uint64_t bits = (uint64_t(ctx->lengthHigh) << 32) | ctx->lengthLow;
    size_t n = size_t(len);
    bool overflow = false;
    if (bits != 0) {
        // Unsigned 0 - bits is 2^64 - bits: with 8 bits counted, room is 2^61 - 1 bytes. A count
        // of 0 is kept out because it would look like no room at all, and a single len below 2^31
        // cannot overflow from there.
        const uint64_t room = (0 - bits) >> 3;  // bytes until the counter wraps
        if (uint64_t(n) >= room) {
            n = size_t(room);
            overflow = true;
        }
    }
    // When n was cut to room this sum wraps to exactly 0; the corrupted flag set below keeps Final
    // from using it.
    const uint64_t newBits = bits + uint64_t(n) * 8;
    ctx->lengthLow = uint32_t(newBits);
    ctx->lengthHigh = uint32_t(newBits >> 32);
    if (overflow)
        ctx->corrupted = 1;

    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    // A partly filled block has to be completed first to keep the message order. The copy is
    // capped at the space left, and while the block is still short of 64 bytes there is nothing to
    // hash yet.
    if (ctx->blockIndex != 0) {
        const size_t take = std::min<size_t>(n, 64 - ctx->blockIndex);
        std::memcpy(ctx->block + ctx->blockIndex, p, take);
        ctx->blockIndex += uint32_t(take);
        p += take;
        n -= take;
        if (ctx->blockIndex < 64)
            return;
        ProcessBlock(ctx);
    }
    const size_t blocks = n / 64;
    if (blocks) {
        Sha1Blocks(ctx->H, p, blocks);
        p += blocks * 64;
        n -= blocks * 64;
    }
    // blockIndex is 0 here, so the tail of 1 to 63 bytes starts the block afresh.
    if (n) {
        std::memcpy(ctx->block, p, n);
        ctx->blockIndex = uint32_t(n);
    }
}

// Needs all 64 bytes of the block to be filled. Resetting the index here is what lets Update and
// Final begin the next block at its start.
void SHA1::ProcessBlock(SHA1Context* ctx)
{
    Sha1Blocks(ctx->H, ctx->block, 1);
    ctx->blockIndex = 0;
}

// Pads the message and appends its length, leaving the digest as five native words in H instead of
// writing bytes. Returns 1 when H is usable and 0 for a corrupted context; a repeated call returns
// 1 without hashing again.
int SHA1::Final(SHA1Context* ctx)
{
    if (ctx->corrupted)
        return 0;
    if (ctx->computed)
        return 1;

    uint32_t index = ctx->blockIndex;
    // Between calls blockIndex is at most 63, so there is room for the marker byte.
    ctx->block[index++] = 0x80;
    // The last 8 bytes are reserved for the length. With 55 bytes buffered the marker brings index
    // to 56 and the length just fits; with 56 it becomes 57, so this block is closed with zeros
    // and the length goes into another.
    if (index > 56) {
        std::memset(ctx->block + index, 0, 64 - index);
        ProcessBlock(ctx);
        index = 0;
    }
    std::memset(ctx->block + index, 0, 56 - index);
    // SHA-1 stores the bit length big-endian, so the high word comes first.
    const uint32_t words[2] = {ctx->lengthHigh, ctx->lengthLow};
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 4; ++i)
            ctx->block[56 + 4 * w + i] = uint8_t(words[w] >> (24 - 8 * i));
    ProcessBlock(ctx);
    ctx->computed = 1;
    return 1;
}

// ---- MD5 ----------------------------------------------------------------------------

void MD5::Init(MD5Context* ctx)
{
    // count is a 64-bit bit count, low word first. It also tells how full the block is, so a wrong
    // start here would misplace the buffered bytes.
    ctx->count[0] = 0;
    ctx->count[1] = 0;
    ctx->state[0] = 0x67452301u;
    ctx->state[1] = 0xEFCDAB89u;
    ctx->state[2] = 0x98BADCFEu;
    ctx->state[3] = 0x10325476u;
}

void MD5::Update(MD5Context* ctx, const void* bytes, uint32_t len)
{
    if (len == 0 || bytes == nullptr)
        return;
    uint32_t index = (ctx->count[0] >> 3) & 63;
    // The shift loses the top three bits of len, which len >> 29 adds to the high word below. For
    // len = 0x20000000 addBits is 0 and count[1] rises by 1. A low word smaller than what was
    // added reveals a carry.
    const uint32_t addBits = len << 3;
    ctx->count[0] += addBits;
    if (ctx->count[0] < addBits)
        ctx->count[1]++;
    ctx->count[1] += len >> 29;

    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    size_t n = len;
    // index was taken before the count changed, so it is where earlier bytes end in the block.
    // Returning below 64 is enough, as the next call works the position out again from count.
    if (index != 0) {
        const size_t take = std::min<size_t>(n, 64 - index);
        std::memcpy(ctx->block + index, p, take);
        index += uint32_t(take);
        p += take;
        n -= take;
        if (index < 64)
            return;
        Md5Blocks(ctx->state, ctx->block, 1);
    }
    const size_t blocks = n / 64;
    if (blocks) {
        Md5Blocks(ctx->state, p, blocks);
        p += blocks * 64;
        n -= blocks * 64;
    }
    if (n)
        std::memcpy(ctx->block, p, n);
}

// A bare compression step: the words are used as given, with no byte-order conversion, and no
// context's count or buffer takes part.
void MD5::Transform(uint32_t state[4], const uint32_t input[16])
{
    Md5Compress(state, input);
}

void MD5::Final(MD5Context* ctx)
{
    static const uint8_t kPadding[64] = {0x80};
    // Both words are saved before padding, because Update counts the padding bytes too and the
    // stored length must cover the message alone.
    const uint32_t low = ctx->count[0];
    const uint32_t high = ctx->count[1];
    const uint32_t index = (low >> 3) & 63;
    // Brings the block to 56 bytes, with at least one byte for the 0x80 marker: index 55 needs 1,
    // and index 56 needs 64 and runs into a further block. That is the largest case, so kPadding
    // is long enough.
    const uint32_t padLen = index < 56 ? 56 - index : 120 - index;
    Update(ctx, kPadding, padLen);

    uint32_t x[16];
    for (int i = 0; i < 14; ++i)
        x[i] = LoadLE32(ctx->block + 4 * i);
    // The length goes straight into the last two words, low word first, in place of the 8 bytes
    // that Update would need to complete the block.
    x[14] = low;
    x[15] = high;
    Md5Compress(ctx->state, x);

    // Each state word is written lowest byte first, which gives the same digest bytes on any
    // machine.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            ctx->digest[4 * i + j] = uint8_t(ctx->state[i] >> (8 * j));
}

// Applies to the whole process from the next time a routine tests the flag; a call already inside
// an accelerated routine finishes there. Results stay the same, so it can be switched at any time.
void Checksum_SetPortableOnly(bool portableOnly)
{
    g_portableOnly.store(portableOnly, std::memory_order_relaxed);
}
