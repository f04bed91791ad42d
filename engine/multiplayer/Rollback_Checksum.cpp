// The stored-frame checksum.
//
// The two running sums are folded back into 17 bits after every block of
// 360 words. Inside a block they are linear in the words: with the sums a
// and b at its start, a block of n words w[0..n) ends with
//   a + sum(w[i])  and  b + n * a + sum((n - i) * w[i]),
// all modulo 2^32. That form needs no word-by-word dependency, so a block
// is summed eight words at a time where the processor allows it; the bits
// are those of the word-by-word definition.

#include "engine/multiplayer/Rollback_Checksum.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Words summed before the sums are folded back into 17 bits.
constexpr size_t kWordsPerBlock = 360;

// Arithmetic shift right of the sum read as a signed 32-bit value.
uint32_t ShiftSigned(uint32_t sum)
{
    return static_cast<uint32_t>(static_cast<int32_t>(sum) >> 16);
}

uint32_t Fold(uint32_t sum)
{
    return (sum & 0xFFFFu) + ShiftSigned(sum);
}

uint32_t WordAt(const uint8_t* at)
{
    const auto w = static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8));
    return static_cast<uint32_t>(static_cast<int32_t>(w));
}

// sum(w[i]) and sum((n - i) * w[i]) of one block, modulo 2^32.
void SumBlock(const uint8_t* at, size_t n, uint32_t* plain, uint32_t* weighted)
{
    uint32_t s = 0;
    uint32_t t = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // Products of a word and a weight of at most 360 fit 32 bits, as do
    // pairs of them; the lane sums wrap as the scalar ones do.
    __m128i sums = _mm_setzero_si128();
    __m128i weightedSums = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    __m128i weights = _mm_sub_epi16(_mm_set1_epi16(static_cast<int16_t>(n)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
    const __m128i eight = _mm_set1_epi16(8);
    // Sixteen words a step, in two independent pairs of sums, so that the
    // additions of one step need not wait for each other.
    __m128i sums2 = _mm_setzero_si128();
    __m128i weightedSums2 = _mm_setzero_si128();
    const __m128i sixteen = _mm_set1_epi16(16);
    for (; i + 16 <= n; i += 16) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2 * i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2 * i + 16));
        sums = _mm_add_epi32(sums, _mm_madd_epi16(words, ones));
        sums2 = _mm_add_epi32(sums2, _mm_madd_epi16(next, ones));
        weightedSums = _mm_add_epi32(weightedSums, _mm_madd_epi16(words, weights));
        weightedSums2 = _mm_add_epi32(weightedSums2, _mm_madd_epi16(next, _mm_sub_epi16(weights, eight)));
        weights = _mm_sub_epi16(weights, sixteen);
    }
    sums = _mm_add_epi32(sums, sums2);
    weightedSums = _mm_add_epi32(weightedSums, weightedSums2);
    if (i + 8 <= n) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2 * i));
        sums = _mm_add_epi32(sums, _mm_madd_epi16(words, ones));
        weightedSums = _mm_add_epi32(weightedSums, _mm_madd_epi16(words, weights));
        i += 8;
    }
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
    s = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), weightedSums);
    t = lanes[0] + lanes[1] + lanes[2] + lanes[3];
#endif
    for (; i < n; ++i) {
        const uint32_t w = WordAt(at + 2 * i);
        s += w;
        t += static_cast<uint32_t>(n - i) * w;
    }
    *plain = s;
    *weighted = t;
}

} // namespace

uint32_t Rollback_Checksum(const uint8_t* bytes, size_t count)
{
    // Unsigned sums: the same bits as the signed ones, without overflow.
    uint32_t a = 0xFFFF;
    uint32_t b = 0xFFFF;
    size_t words = count / 2;
    const uint8_t* at = bytes;
    while (words > 0) {
        const size_t block = words < kWordsPerBlock ? words : kWordsPerBlock;
        words -= block;
        uint32_t plain = 0;
        uint32_t weighted = 0;
        SumBlock(at, block, &plain, &weighted);
        at += 2 * block;
        b += static_cast<uint32_t>(block) * a + weighted;
        a += plain;
        a = Fold(a);
        b = Fold(b);
    }
    if (count % 2 != 0) {
        a += at[0];
        b += a;
    }
    return ((b & 0xFFFF0000u) + (b << 16)) | (ShiftSigned(a) + (a & 0xFFFFu));
}
