// The stored-frame checksum.

#include "engine/multiplayer/Rollback_Checksum.h"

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
        for (size_t i = 0; i < block; ++i, at += 2) {
            const auto w = static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8));
            a += static_cast<uint32_t>(static_cast<int32_t>(w));
            b += a;
        }
        a = Fold(a);
        b = Fold(b);
    }
    if (count % 2 != 0) {
        a += at[0];
        b += a;
    }
    return ((b & 0xFFFF0000u) + (b << 16)) | (ShiftSigned(a) + (a & 0xFFFFu));
}
