#pragma once
// Holds each input for "factor" frames and reduces it to "resolution" bits,
// blended with the dry signal by "mix".

#include "engine/ZQAL/src/EffectSmoothing.h"

class BitcrusherEffect final : public AudioEffect {
public:
    enum Param : int32_t { Bypass = 0, Gain = 1, Factor = 2, Resolution = 3, Mix = 4 };
    static const AudioEffectParamInfo Params[5];

    BitcrusherEffect(const double* values, int32_t valueCount);

    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    int32_t GetFactor() const { return m_factor.load(std::memory_order_relaxed); }
    int32_t GetResolution() const { return m_resolution.load(std::memory_order_relaxed); }

private:
    EffectSmoother m_gain;
    std::atomic<int32_t> m_factor;
    std::atomic<int32_t> m_resolution;
    EffectRamp m_mix;
    double m_held[8] = {};
    int32_t m_counter = 0;
};
