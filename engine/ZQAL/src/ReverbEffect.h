#pragma once
// A comb-and-allpass room reverb after the Freeverb structure: eight
// damped combs in parallel and four allpasses in series per channel, the
// odd channels tuned 23 frames longer so left and right decorrelate.

#include "engine/ZQAL/src/EffectSmoothing.h"

class Reverb1Effect final : public AudioEffect {
public:
    enum Param : int32_t { Bypass = 0, Size = 1, Damp = 2, Mix = 3 };
    static const AudioEffectParamInfo Params[4];
    static constexpr int32_t Combs = 8;
    static constexpr int32_t Allpasses = 4;
    static constexpr int32_t MaxChannels = 8;

    Reverb1Effect(const double* values, int32_t valueCount, const AudioFormat& format);
    ~Reverb1Effect() override;

    void Reset(const AudioFormat& format) override;
    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    int32_t GetCombLength(int32_t channel, int32_t comb) const { return m_combs[channel][comb].length; }
    int32_t GetChannels() const { return m_channels; }
    float GetRoomSize() const { return m_roomSize.load(std::memory_order_relaxed); }
    float GetDamping() const { return m_damping.load(std::memory_order_relaxed); }

private:
    struct Line {
        float* buffer = nullptr;
        int32_t length = 0;
        int32_t index = 0;
        float store = 0.0f; // the comb's low-pass memory
    };
    static void Build(Line& line, int32_t length);
    static void Free(Line& line);

    Line m_combs[MaxChannels][Combs];
    Line m_allpasses[MaxChannels][Allpasses];
    EffectRamp m_mix;
    // Derived from "size" and "damp" on the main thread, read each block.
    std::atomic<float> m_roomSize;
    std::atomic<float> m_damping;
    int32_t m_rate = 0;
    int32_t m_channels = 0;
};
