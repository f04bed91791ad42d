#pragma once
// The scrambling of the skeleton JSON and atlas texts in sprite records. Each
// byte is stored with a key byte added; the key starts at a seed and each
// next key is the previous one times an odd multiplier plus an increment,
// modulo 256 (a full-period sequence, so no key repeats within 256 bytes).
// The sequence restarts for each text. The sprite loader and the data-file
// writer both include this header, so they cannot disagree.

#include <cstddef>
#include <cstdint>

constexpr uint8_t kSkeletonScrambleSeed = 0x5B;
constexpr uint8_t kSkeletonScrambleMultiplier = 0xA5; // odd
constexpr uint8_t kSkeletonScrambleIncrement = 0x3D;  // odd

inline uint8_t SkeletonScramble_Next(uint8_t key)
{
    return static_cast<uint8_t>(key * kSkeletonScrambleMultiplier + kSkeletonScrambleIncrement);
}

// Writer side: adds the key sequence to every byte.
inline void SkeletonScramble_Encode(uint8_t* bytes, size_t count)
{
    uint8_t key = kSkeletonScrambleSeed;
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(bytes[i] + key);
        key = SkeletonScramble_Next(key);
    }
}

// Reader side: subtracts the key sequence from every byte.
inline void SkeletonScramble_Decode(uint8_t* bytes, size_t count)
{
    uint8_t key = kSkeletonScrambleSeed;
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(bytes[i] - key);
        key = SkeletonScramble_Next(key);
    }
}
