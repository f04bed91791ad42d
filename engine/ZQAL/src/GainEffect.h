#pragma once
// The gain effect: every channel multiplied by a smoothed gain. Every bus
// ends with one as its own gain stage.

#include <atomic>

#include "engine/ZQAL/src/AudioEffect.h"

class GainEffect final : public AudioEffect {
public:
    enum Param : int32_t { Bypass = 0, Gain = 1 };
    static const AudioEffectParamInfo Params[2];

    explicit GainEffect(double gain = Params[Gain].fallback);
    GainEffect(const double* values, int32_t valueCount);

    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    double GetGain() const { return m_target.load(std::memory_order_relaxed); }

private:
    std::atomic<double> m_target;
    double m_current; // mixing thread only (after construction)
};
