#pragma once
// A feedback delay of up to five seconds with a fractional delay time. Its
// line holds 5 x rate + 1 frames per channel and is sized only when the
// device's format reaches the effect.

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/EffectSmoothing.h"

class DelayEffect final : public AudioEffect {
public:
    enum Param : int32_t { Bypass = 0, Time = 1, Feedback = 2, Mix = 3 };
    static const AudioEffectParamInfo Params[4];

    DelayEffect(const double* values, int32_t valueCount, const AudioFormat& format);

    void Reset(const AudioFormat& format) override;
    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    int32_t GetLineFrames() const { return m_lineFrames; }
    int32_t GetLineChannels() const { return m_lineChannels; }

private:
    EffectRamp m_time;
    EffectRamp m_feedback;
    EffectRamp m_mix;
    AudioVector<float> m_line; // channel after channel, m_lineFrames each
    AudioVector<int32_t> m_write;
    int32_t m_lineFrames = 0;
    int32_t m_lineChannels = 0;
    int32_t m_rate = 0;
};
