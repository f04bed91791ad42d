/*
 * Folds a byte range into a 32-bit state four bytes at a time, then the one to three bytes left
 * over, then the length, and last scrambles the state. Text hashing and text comparison both stop
 * at the NUL, so texts that compare equal hash equal. The reverse fails even without a collision:
 * null and "" share a hash but do not compare equal.
 */
#include "engine/Files/Support/Hash_Murmur3.h"

#include <bit>
#include <cstring>

namespace {

inline uint32_t ReadLE32(const unsigned char* p)
{
    // Copied bytewise because p may have any alignment.
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return v;
}

constexpr uint32_t kC1 = 0xCC9E2D51u;
constexpr uint32_t kC2 = 0x1B873593u;

inline uint32_t MixK(uint32_t k)
{
    k *= kC1;
    k = std::rotl(k, 15);
    k *= kC2;
    return k;
}

}  // namespace

uint32_t Hash_Murmur3(const void* data, size_t len, uint32_t seed)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t h = seed;

    const size_t blocks = len / 4;
    for (size_t i = 0; i < blocks; ++i) {
        h ^= MixK(ReadLE32(bytes + i * 4));
        h = std::rotl(h, 13);
        h = h * 5u + 0xE6546B64u;
    }

    uint32_t k = 0;
    // With 7 bytes, blocks is 1 and tail points at byte 4; case 3 then falls through to gather
    // bytes 6, 5 and 4 into k.
    const unsigned char* tail = (len & 3) ? bytes + blocks * 4 : nullptr;
    switch (len & 3) {
    case 3:
        k ^= uint32_t(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        k ^= uint32_t(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        k ^= uint32_t(tail[0]);
        h ^= MixK(k);
        break;
    default:
        break;
    }

    // The published algorithm folds in the length as a 32-bit value.
    h ^= static_cast<uint32_t>(len);
    // Each step here can be undone, so two different states never merge.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

uint32_t String_HashMurmur3(const char* text)
{
    if (text == nullptr)
        return Hash_Murmur3(nullptr, 0, 0);
    return Hash_Murmur3(text, std::strlen(text), 0);
}

bool String_Equals(const char* a, const char* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return std::strcmp(a, b) == 0;
}
