#pragma once
// The parts of a RIFF/WAVE file both WAV readers share: chunk tags and the
// 16 bytes of the 'fmt ' chunk, little-endian.

#include <cstdint>
#include <cstring>

struct WavFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

constexpr uint32_t Wav_FormatBytes = 16;
constexpr uint16_t Wav_FormatPCM = 1;

inline uint16_t Wav_U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Wav_U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline bool Wav_TagIs(const uint8_t* p, const char* tag, size_t length = 4) { return std::memcmp(p, tag, length) == 0; }

inline WavFormat Wav_ParseFormat(const uint8_t* p)
{
    WavFormat f;
    f.formatTag = Wav_U16(p);
    f.channels = Wav_U16(p + 2);
    f.sampleRate = Wav_U32(p + 4);
    f.byteRate = Wav_U32(p + 8);
    f.blockAlign = Wav_U16(p + 12);
    f.bitsPerSample = Wav_U16(p + 14);
    return f;
}

// Bytes a chunk of `size` takes after its header: odd sizes carry a pad byte.
inline uint64_t Wav_ChunkSpan(uint32_t size) { return static_cast<uint64_t>(size) + (size & 1u); }
