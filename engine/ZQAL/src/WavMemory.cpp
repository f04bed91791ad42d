// Buffers from a WAV image in memory and from raw PCM.

#include "engine/ZQAL/src/WavMemory.h"

#include <cstdint>

#include "engine/ZQAL/src/WavFormat.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

// Walks the chunks of a WAV image until it meets the sample data, then hands that data and the
// parsed format to Buffer_CreateFromPCM, which makes the OpenAL buffer. The format chunk must come
// before the data chunk, and only PCM is accepted. The offset never passes the size, so the
// unsigned differences cannot wrap. Both functions return 0 on failure.
uint32_t Buffer_CreateFromWavMemory(const void* data, uint64_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The RIFF header is 12 bytes; anything shorter is no WAV image.
    if (bytes == nullptr || size < 12 || !Wav_TagIs(bytes, "RIFF") || !Wav_TagIs(bytes + 8, "WAVE")) return 0;
    bool haveFormat = false;
    WavFormat format;
    uint64_t at = 12;
    while (size - at >= 8) {
        const uint8_t* header = bytes + at;
        const uint32_t chunk = Wav_U32(header + 4);
        at += 8;
        // 64-bit: a size near 2^32 plus its pad byte must not wrap.
        if (chunk > size - at) return 0;
        const uint8_t* payload = bytes + at;
        if (Wav_TagIs(header, "fmt ")) {
            // Longer format chunks are fine; only their first 16 bytes are read.
            if (chunk < Wav_FormatBytes) return 0;
            format = Wav_ParseFormat(payload);
            if (format.formatTag != Wav_FormatPCM) return 0;
            haveFormat = true;
        } else if (Wav_TagIs(header, "data")) {
            if (!haveFormat) return 0;
            // Returns before the pad check below, so an odd-sized data chunk at the very end needs
            // no pad byte.
            return Buffer_CreateFromPCM(payload, chunk, format.channels, format.bitsPerSample,
                                        static_cast<int32_t>(format.sampleRate));
        }
        // A 5-byte chunk spans 6 bytes.
        const uint64_t span = Wav_ChunkSpan(chunk);
        if (span > size - at) return 0;
        at += span;
    }
    return 0;
}

uint32_t Buffer_CreateFromPCM(const void* data, uint64_t bytes, int32_t channels, int32_t bits, int32_t rate)
{
    int32_t format;
    if (channels == 1 && bits == 8) format = AL_FORMAT_MONO8;
    else if (channels == 1 && bits == 16) format = AL_FORMAT_MONO16;
    else if (channels == 2 && bits == 8) format = AL_FORMAT_STEREO8;
    else if (channels == 2 && bits == 16) format = AL_FORMAT_STEREO16;
    else return 0;
    // The buffer takes a 32-bit size.
    if (bytes > INT32_MAX) return 0;
    uint32_t name = 0;
    ZQOpenAL::GenBuffers(1, &name);
    if (ZQOpenAL::GetError() != AL_NO_ERROR || name == 0) return 0;
    ZQOpenAL::BufferData(name, format, data, static_cast<int32_t>(bytes), rate);
    if (ZQOpenAL::GetError() != AL_NO_ERROR) {
        // The name was already generated, so it is deleted here to avoid leaking it.
        ZQOpenAL::DeleteBuffers(1, &name);
        return 0;
    }
    return name;
}
