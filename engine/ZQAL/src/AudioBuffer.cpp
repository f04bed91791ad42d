// The mixer's float work buffer.

#include "engine/ZQAL/src/AudioBuffer.h"

#include <algorithm>
#include <new>

#include "engine/ZQAL/src/Audio_Host.h"

// Keeps interleaved float samples in one block, with a sample at frame * channels + channel:
// channel 1 of frame 3 in a stereo shape is element 7. Resize gives the buffer its shape and
// zeroes it, and the accessors check their indices against that shape, not against the larger
// capacity that may lie behind it.
AudioBuffer::~AudioBuffer() { Audio_Free(m_data); }

void AudioBuffer::Resize(int32_t channels, int32_t frames)
{
    channels = std::max(channels, 1);
    frames = std::max(frames, 1);
    // 64-bit: a long block of a wide device passes 2^31 samples.
    const size_t count = static_cast<size_t>(channels) * static_cast<size_t>(frames);
    // Each dimension is compared on its own, not the product: going from 2 x 1024 to 4 x 512
    // reallocates although both hold 2048 samples.
    if (m_capacityChannels < channels || m_capacityFrames < frames) {
        Audio_Free(m_data);
        m_data = nullptr;
        m_capacityChannels = m_capacityFrames = 0;
        if (count > SIZE_MAX / sizeof(float)) throw std::bad_alloc();
        m_data = static_cast<float*>(Audio_Alloc(count * sizeof(float)));
        if (m_data == nullptr) throw std::bad_alloc();
        m_capacityChannels = channels;
        m_capacityFrames = frames;
    }
    m_channels = channels;
    m_frames = frames;
    std::fill(m_data, m_data + count, 0.0f);
}

float AudioBuffer::Get(int32_t channel, int32_t frame) const
{
    if (channel < 0 || channel >= m_channels || frame < 0 || frame >= m_frames) return 0.0f;
    return m_data[static_cast<size_t>(frame) * m_channels + channel];
}

void AudioBuffer::Set(int32_t channel, int32_t frame, float value)
{
    if (channel < 0 || channel >= m_channels || frame < 0 || frame >= m_frames) return;
    m_data[static_cast<size_t>(frame) * m_channels + channel] = value;
}
