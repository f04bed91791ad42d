// The bitcrusher.

#include "engine/ZQAL/src/BitcrusherEffect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Holds and quantises samples in place, with settings that are limited by this table on their way
// in. The entries must stay in the order of the Param enum, which indexes them. SetParam only
// stores targets and whole numbers; Process picks them up, reading factor and resolution once per
// block and moving gain and mix one step per frame. The held samples and the frame counter carry
// over from one block to the next.
const AudioEffectParamInfo BitcrusherEffect::Params[5] = {
    AudioEffect_BypassParam,
    {"gain", 0.0, DBL_MAX, 1.0, false},
    {"factor", 1.0, 100.0, 20.0, true},
    {"resolution", 2.0, 16.0, 8.0, true},
    {"mix", 0.0, 1.0, 0.8, false},
};

BitcrusherEffect::BitcrusherEffect(const double* values, int32_t valueCount)
    : m_gain(AudioEffect_Value(Params, values, valueCount, Gain)),
      m_factor(static_cast<int32_t>(AudioEffect_Value(Params, values, valueCount, Factor))),
      m_resolution(static_cast<int32_t>(AudioEffect_Value(Params, values, valueCount, Resolution))),
      m_mix(static_cast<float>(AudioEffect_Value(Params, values, valueCount, Mix)))
{
    SetBypass(AudioEffect_Value(Params, values, valueCount, Bypass));
}

void BitcrusherEffect::SetParam(int32_t index, double value)
{
    switch (index) {
    case Bypass: SetBypass(value); break;
    case Gain: m_gain.SetTarget(AudioEffect_Clamp(Params[Gain], value)); break;
    case Factor: m_factor.store(static_cast<int32_t>(AudioEffect_Clamp(Params[Factor], value))); break;
    case Resolution: m_resolution.store(static_cast<int32_t>(AudioEffect_Clamp(Params[Resolution], value))); break;
    case Mix: m_mix.SetTarget(static_cast<float>(AudioEffect_Clamp(Params[Mix], value))); break;
    default: break;
    }
}

void BitcrusherEffect::Process(float* samples, int32_t channels, int32_t frames)
{
    const bool bypassed = IsBypassed();
    const int32_t factor = GetFactor();
    // Half the number of levels: 8 bits give 2^7 = 128.
    const double q = std::ldexp(1.0, GetResolution() - 1);
    // There are 8 held values, so channels past the eighth pass through unchanged.
    const int32_t used = std::min(channels, 8);
    for (int32_t f = 0; f < frames; ++f) {
        const double g = m_gain.Next();
        const double m = m_mix.Next();
        float* frame = samples + static_cast<size_t>(f) * channels;
        for (int32_t c = 0; c < used; ++c) {
            const double x = frame[c];
            // A new sample is taken only when the counter is 0. This goes on during bypass, so the
            // hold is current when bypass ends.
            if (m_counter == 0) m_held[c] = std::clamp(x * g, -1.0, 1.0);
            if (bypassed) continue;
            // As in signed integers, there is one step fewer above zero. At 8 bits 0.5 becomes
            // round(63.5) / 127 = 64 / 127, about 0.504, while -0.5 becomes -64 / 128 and stays
            // exact.
            const double k = m_held[c] > 0.0 ? q - 1.0 : q;
            m_held[c] = std::round(m_held[c] * k) / k; // half away from zero
            frame[c] = static_cast<float>((1.0 - m) * x + m * m_held[c]);
        }
        // The factor may have shrunk since the counter last wrapped.
        m_counter = (m_counter + 1) % factor;
    }
}
