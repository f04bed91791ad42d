// The gain effect.

#include "engine/ZQAL/src/GainEffect.h"

#include <cfloat>

// SetParam stores only a target, and Process moves m_current towards it once a frame, so a gain
// change glides instead of clicking.
const AudioEffectParamInfo GainEffect::Params[2] = {
    AudioEffect_BypassParam,
    {"gain", 0.0, DBL_MAX, 0.5, false},
};

GainEffect::GainEffect(double gain)
{
    const double value = AudioEffect_Clamp(Params[Gain], gain);
    m_target.store(value);
    // Starting at the target avoids a fade-in on the first block.
    m_current = value;
}

// A list holding only the bypass value still gets the default gain.
GainEffect::GainEffect(const double* values, int32_t valueCount)
    : GainEffect(values != nullptr && valueCount > Gain ? values[Gain] : Params[Gain].fallback)
{
    if (values != nullptr && valueCount > Bypass) SetBypass(values[Bypass]);
}

void GainEffect::Process(float* samples, int32_t channels, int32_t frames)
{
    constexpr double a = AudioEffect_SmoothingCoefficient;
    const double target = m_target.load(std::memory_order_relaxed);
    const bool bypassed = IsBypassed();
    for (int32_t f = 0; f < frames; ++f) {
        // This closes a fraction 1 - a of the remaining distance. It runs before the bypass test
        // so that the gain is already settled when bypass ends.
        m_current = (1.0 - a) * target + a * m_current;
        if (bypassed) continue;
        float* frame = samples + static_cast<size_t>(f) * channels;
        for (int32_t c = 0; c < channels; ++c) frame[c] = static_cast<float>(frame[c] * m_current);
    }
}

void GainEffect::SetParam(int32_t index, double value)
{
    if (index == Bypass) SetBypass(value);
    else if (index == Gain) m_target.store(AudioEffect_Clamp(Params[Gain], value), std::memory_order_relaxed);
}
