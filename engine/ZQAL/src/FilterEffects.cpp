// The second-order filters.

#include "engine/ZQAL/src/FilterEffects.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Setters clamp and store parameters in atomics, then bump m_version. Process compares that
// version with the one it last applied, recomputes the coefficients through GetCoefficients and
// Biquad_Coefficients when they differ, and runs the block with them. Each table is indexed by the
// Param enum, so the entries must keep its order. The two pass filters have no gain entry, and
// code that reads one must check the kind first.
const AudioEffectParamInfo FilterEffect::LPF2Params[3] = {
    AudioEffect_BypassParam, {"cutoff", 10.0, 21600.0, 500.0, false}, {"q", 1.0, 100.0, 1.5, false}};
const AudioEffectParamInfo FilterEffect::HPF2Params[3] = {
    AudioEffect_BypassParam, {"cutoff", 10.0, 21600.0, 1500.0, false}, {"q", 1.0, 100.0, 1.5, false}};
// The gain minimum keeps the square root taken in Biquad_Coefficients above zero, since the
// peaking band divides by it: 0.000001 gives 0.001.
const AudioEffectParamInfo FilterEffect::PeakEQParams[4] = {AudioEffect_BypassParam,
                                                            {"freq", 10.0, 21600.0, 1500.0, false},
                                                            {"q", 1.0, 100.0, 1.0, false},
                                                            {"gain", 0.000001, DBL_MAX, 0.01, false}};
const AudioEffectParamInfo FilterEffect::HiShelfParams[4] = {AudioEffect_BypassParam,
                                                             {"freq", 10.0, 21600.0, 5000.0, false},
                                                             {"q", 1.0, 100.0, 1.0, false},
                                                             {"gain", 0.000001, DBL_MAX, 0.01, false}};
const AudioEffectParamInfo FilterEffect::LoShelfParams[4] = {AudioEffect_BypassParam,
                                                             {"freq", 10.0, 21600.0, 500.0, false},
                                                             {"q", 1.0, 100.0, 1.0, false},
                                                             {"gain", 0.000001, DBL_MAX, 0.01, false}};

// For example, a low-pass at 12000 Hz with q 1 and a rate of 48000 has w0 near pi / 2, so cs is
// about 0 and alpha 0.5. That gives b = 0.5, 1, 0.5 and a = 1.5, 0, 0.5, returned as 0.333, 0.667,
// 0.333, 0, 0.333. The rate must not be zero.
BiquadCoefficients Biquad_Coefficients(int32_t kind, double frequency, double q, double gain, int32_t rate)
{
    // 2 pi as a float, as the filters have always been tuned with.
    const double w0 = 6.2831854820251465 * frequency / rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double cs = std::cos(w0);
    // The root is used because it enters twice: at the peak's centre the response is A / (1 / A).
    // A gain of 4 gives A = 2 and a boost of 4; a gain of 1 makes b equal a, which leaves the
    // signal unchanged.
    const double A = std::sqrt(gain);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (kind) {
    case AudioEffect_LPF2:
        b0 = b2 = (1.0 - cs) / 2.0;
        b1 = 1.0 - cs;
        a0 = 1.0 + alpha, a1 = -2.0 * cs, a2 = 1.0 - alpha;
        break;
    case AudioEffect_HPF2:
        // The three b terms sum to zero, so a constant offset is removed.
        b0 = b2 = (1.0 + cs) / 2.0;
        b1 = -(1.0 + cs);
        a0 = 1.0 + alpha, a1 = -2.0 * cs, a2 = 1.0 - alpha;
        break;
    case AudioEffect_PeakEQ:
        b0 = 1.0 + alpha * A, b1 = -2.0 * cs, b2 = 1.0 - alpha * A;
        a0 = 1.0 + alpha / A, a1 = -2.0 * cs, a2 = 1.0 - alpha / A;
        break;
    case AudioEffect_LoShelf: {
        // At zero frequency the b terms sum to A * A times the a terms, which is the full gain; at
        // the Nyquist frequency the two sides match and the gain is 1. The high shelf below flips
        // the sign of cs and so swaps the two ends.
        const double s = 2.0 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) - (A - 1) * cs + s);
        b1 = 2.0 * A * ((A - 1) - (A + 1) * cs);
        b2 = A * ((A + 1) - (A - 1) * cs - s);
        a0 = (A + 1) + (A - 1) * cs + s;
        a1 = -2.0 * ((A - 1) + (A + 1) * cs);
        a2 = (A + 1) + (A - 1) * cs - s;
        break;
    }
    case AudioEffect_HiShelf: {
        const double s = 2.0 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) + (A - 1) * cs + s);
        b1 = -2.0 * A * ((A - 1) + (A + 1) * cs);
        b2 = A * ((A + 1) + (A - 1) * cs - s);
        a0 = (A + 1) - (A - 1) * cs + s;
        a1 = 2.0 * ((A - 1) - (A + 1) * cs);
        a2 = (A + 1) - (A - 1) * cs - s;
        break;
    }
    // The default coefficients have b0 = 1 and the rest 0, so an unknown kind passes its input
    // through.
    default: return {};
    }
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

FilterEffect::FilterEffect(int32_t kind, const double* values, int32_t valueCount, const AudioFormat& format)
    : m_kind(kind), m_rate(std::max(format.sampleRate, 1))
{
    // Table reads m_kind and SetFrequency reads m_rate, so both are set in the initialiser list.
    const AudioEffectParamInfo* table = Table();
    SetBypass(AudioEffect_Value(table, values, valueCount, Bypass));
    m_frequency.store(table[Frequency].fallback);
    // The raw value goes to SetFrequency rather than through AudioEffect_Value, so 30000 Hz is
    // kept at a rate of 96000, where the limit is 43200.
    SetFrequency(values != nullptr && valueCount > Frequency ? values[Frequency] : table[Frequency].fallback);
    m_q.store(AudioEffect_Value(table, values, valueCount, Q));
    // The other kinds' tables end before Gain, so they keep the gain of 1.
    if (kind == AudioEffect_PeakEQ || kind == AudioEffect_HiShelf || kind == AudioEffect_LoShelf)
        m_gain.store(AudioEffect_Value(table, values, valueCount, Gain));
    Reset(format);
}

const AudioEffectParamInfo* FilterEffect::Table() const
{
    switch (m_kind) {
    case AudioEffect_LPF2: return LPF2Params;
    case AudioEffect_HPF2: return HPF2Params;
    case AudioEffect_PeakEQ: return PeakEQParams;
    case AudioEffect_HiShelf: return HiShelfParams;
    default: return LoShelfParams;
    }
}

void FilterEffect::SetFrequency(double hertz)
{
    // The rate's limit first, then the table's minimum; NaN ends at the
    // minimum. The table's maximum does not apply.
    const double limit = 0.45 * m_rate.load(std::memory_order_relaxed);
    double value = hertz > limit ? limit : hertz;
    if (!(value > Table()[Frequency].minimum)) value = Table()[Frequency].minimum;
    m_frequency.store(value, std::memory_order_relaxed);
}

void FilterEffect::SetParam(int32_t index, double value)
{
    const bool hasGain = m_kind == AudioEffect_PeakEQ || m_kind == AudioEffect_HiShelf || m_kind == AudioEffect_LoShelf;
    switch (index) {
    // Bypass does not enter the coefficients, so it returns without a version bump.
    case Bypass: SetBypass(value); return;
    case Frequency: SetFrequency(value); break;
    case Q: m_q.store(AudioEffect_Clamp(Table()[Q], value), std::memory_order_relaxed); break;
    case Gain:
        if (!hasGain) return;
        m_gain.store(AudioEffect_Clamp(Table()[Gain], value), std::memory_order_relaxed);
        break;
    default: return;
    }
    // The release comes after the relaxed stores and pairs with the acquire in Process: a mixing
    // thread that sees the new version also sees the new values.
    m_version.fetch_add(1, std::memory_order_release);
}

// The filter memories and the stored frequency are left as they are.
void FilterEffect::Reset(const AudioFormat& format)
{
    m_rate.store(std::max(format.sampleRate, 1), std::memory_order_relaxed);
    m_version.fetch_add(1, std::memory_order_release);
}

BiquadCoefficients FilterEffect::GetCoefficients() const
{
    const int32_t rate = m_rate.load(std::memory_order_relaxed);
    // A frequency limited at an older, higher rate would pass the new
    // Nyquist frequency and leave the filter unstable.
    const double frequency = std::min(GetFrequency(), 0.45 * rate);
    return Biquad_Coefficients(m_kind, frequency, GetQ(), GetGain(), rate);
}

void FilterEffect::Process(float* samples, int32_t channels, int32_t frames)
{
    // The versions start at 1 and 0, so the first block computes its coefficients. The version is
    // read before the parameters: a change landing in between bumps it again and is picked up by
    // the next block.
    if (const uint32_t version = m_version.load(std::memory_order_acquire); version != m_appliedVersion) {
        m_appliedVersion = version;
        m_coefficients = GetCoefficients();
    }
    const BiquadCoefficients k = m_coefficients;
    // A bypassed filter still updates its memories, so switching it back on continues from current
    // history instead of jumping.
    const bool write = !IsBypassed();
    // There are memories for eight channels; further ones pass unfiltered, though the stride below
    // still counts them.
    const int32_t used = std::min(channels, 8);
    // One channel at a time through the block, its memories held in locals:
    // kept in the object, every store into the block could be taken to change
    // them, and the loop would reload them each frame.
    for (int32_t c = 0; c < used; ++c) {
        Memory m = m_memory[c];
        float* s = samples + c;
        for (int32_t f = 0; f < frames; ++f, s += channels) {
            const float x = *s;
            const double y = k.b0 * x + k.b1 * m.x1 + k.b2 * m.x2 - k.a1 * m.y1 - k.a2 * m.y2;
            // The older pair must be shifted before x1 and y1 are overwritten.
            m.x2 = m.x1;
            m.y2 = m.y1;
            m.x1 = x;
            m.y1 = static_cast<float>(y);
            if (write) *s = m.y1;
        }
        m_memory[c] = m;
    }
}
