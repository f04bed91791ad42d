#pragma once
// A float work buffer of interleaved frames that the mixer and the buses mix
// into. It keeps its allocation between blocks and grows only when a
// dimension grows, so a steady device period allocates nothing.

#include <cstdint>

class AudioBuffer {
public:
    AudioBuffer() = default;
    virtual ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Values below 2 become 1. The shape becomes (channels, frames), all 0.
    virtual void Resize(int32_t channels, int32_t frames);

    float* GetData() const { return m_data; }
    int32_t GetChannels() const { return m_channels; }
    int32_t GetFrames() const { return m_frames; }
    // 0 outside the current shape.
    float Get(int32_t channel, int32_t frame) const;
    // Nothing outside the current shape.
    void Set(int32_t channel, int32_t frame, float value);

private:
    float* m_data = nullptr;
    int32_t m_capacityChannels = 0;
    int32_t m_capacityFrames = 0;
    int32_t m_channels = 0;
    int32_t m_frames = 0;
};
