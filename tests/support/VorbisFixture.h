#pragma once
// Ogg Vorbis fixtures made in the test: a known sine encoded with
// libvorbisenc, and the PCM that vorbisfile's ov_read gives for any Ogg data,
// read straight into one buffer (the reference the library's streams must
// match). Link lh_ogg_encode and vorbisfile.

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "tools/content/OggEncode.h"

// `frames` frames of a sine per channel (channel c at hz * (c + 1)), starting
// at a phase that makes the first sample non-zero.
inline std::vector<float> VorbisFixture_Sine(int32_t frames, int32_t channels, int32_t rate, double hz = 440.0,
                                             double amplitude = 0.5)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int32_t n = 0; n < frames; ++n)
        for (int32_t c = 0; c < channels; ++c)
            samples[static_cast<size_t>(n) * channels + c] = static_cast<float>(
                amplitude * std::cos(2 * std::numbers::pi * hz * (c + 1) * n / rate + 0.3));
    return samples;
}

// Interleaved float frames encoded as Ogg Vorbis.
inline std::vector<uint8_t> VorbisFixture_Encode(const std::vector<float>& interleaved, int32_t channels,
                                                 int32_t rate, float quality = 0.4f)
{
    return OggEncode(interleaved.data(), interleaved.size() / static_cast<size_t>(channels), channels, rate, quality,
                     0x5eed);
}

// What ov_read gives for the data, read into one buffer: 16-bit signed
// little-endian interleaved samples, with an ov_pcm_seek to each frame of
// `seekTo` first when it is not negative.
struct VorbisFixture_Reference {
    std::vector<int16_t> samples;
    int32_t channels = 0;
    int32_t rate = 0;
    int64_t totalFrames = 0;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

struct VorbisFixture_Memory {
    const std::vector<uint8_t>* data;
    size_t at = 0;

    static size_t Read(void* out, size_t size, size_t count, void* self)
    {
        auto* m = static_cast<VorbisFixture_Memory*>(self);
        const size_t n = std::min(size * count, m->data->size() - m->at);
        std::memcpy(out, m->data->data() + m->at, n);
        m->at += n;
        return n;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence)
    {
        auto* m = static_cast<VorbisFixture_Memory*>(self);
        const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->at)
                                                                         : static_cast<int64_t>(m->data->size());
        const int64_t target = base + offset;
        if (target < 0 || target > static_cast<int64_t>(m->data->size())) return -1;
        m->at = static_cast<size_t>(target);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<VorbisFixture_Memory*>(self)->at); }
};

inline VorbisFixture_Reference VorbisFixture_Decode(const std::vector<uint8_t>& data, int64_t seekTo = -1)
{
    VorbisFixture_Reference ref;
    VorbisFixture_Memory memory{&data};
    const ov_callbacks callbacks{VorbisFixture_Memory::Read, VorbisFixture_Memory::Seek, nullptr,
                                 VorbisFixture_Memory::Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) < 0) return ref;
    const vorbis_info* info = ov_info(&file, -1);
    ref.channels = info->channels;
    ref.rate = static_cast<int32_t>(info->rate);
    ref.totalFrames = ov_pcm_total(&file, -1);
    if (seekTo >= 0) ov_pcm_seek(&file, seekTo);
    std::vector<char> buffer(4096);
    int bitstream = 0;
    for (;;) {
        const long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &bitstream);
        if (got <= 0) break;
        const size_t before = ref.samples.size();
        ref.samples.resize(before + static_cast<size_t>(got) / 2);
        std::memcpy(ref.samples.data() + before, buffer.data(), static_cast<size_t>(got));
    }
    ov_clear(&file);
    return ref;
}
