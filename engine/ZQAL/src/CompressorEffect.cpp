// The compressor and its envelope follower.

#include "engine/ZQAL/src/CompressorEffect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The share of the gap that the envelope keeps per frame: after rate x seconds frames it has
// shrunk to 1/e, about 37%. At 48000 Hz and 0.05 s that is 2400 frames and a coefficient of about
// 0.99958.
double Coefficient(int32_t rate, double seconds) { return std::exp(-1.0 / (rate * seconds)); }

} // namespace

// A rate below 1 is raised to 1 so that the coefficient never divides by a zero rate. The
// remembered times start at -1, so the first real time differs from them and gets its coefficient
// computed.
EnvelopeFollower::EnvelopeFollower(int32_t sampleRate, double attack, double release)
    : m_attackRate(std::max(sampleRate, 1)), m_releaseRate(std::max(sampleRate, 1))
{
    SetAttack(attack);
    SetRelease(release);
}

void EnvelopeFollower::SetAttack(double seconds)
{
    if (seconds == m_attack) return;
    m_attack = seconds;
    m_attackCoefficient = Coefficient(m_attackRate, seconds);
}

void EnvelopeFollower::SetRelease(double seconds)
{
    if (seconds == m_release) return;
    m_release = seconds;
    m_releaseCoefficient = Coefficient(m_releaseRate, seconds);
}

double EnvelopeFollower::Follow(double target, double envelope) const
{
    const double k = target > envelope ? m_attackCoefficient : m_releaseCoefficient;
    return target + (envelope - target) * k;
}

const AudioEffectParamInfo CompressorEffect::Params[7] = {
    AudioEffect_BypassParam,
    {"ingain", 0.0, DBL_MAX, 1.0, false},
    {"threshold", 0.001, 1.0, 0.125, false},
    {"ratio", 1.0, DBL_MAX, 4.0, false},
    {"attack", 0.001, 0.1, 0.05, false},
    {"release", 0.01, 1.0, 0.25, false},
    {"outgain", 0.0, DBL_MAX, 1.0, false},
};

// The follower is built from m_attack and m_release, so it has to stay declared after them in the
// class.
CompressorEffect::CompressorEffect(const double* values, int32_t valueCount, const AudioFormat& format)
    : m_inGain(AudioEffect_Value(Params, values, valueCount, InGain)),
      m_threshold(AudioEffect_Value(Params, values, valueCount, Threshold)),
      m_ratio(AudioEffect_Value(Params, values, valueCount, Ratio)),
      m_attack(AudioEffect_Value(Params, values, valueCount, Attack)),
      m_release(AudioEffect_Value(Params, values, valueCount, Release)),
      m_outGain(AudioEffect_Value(Params, values, valueCount, OutGain)),
      m_follower(format.sampleRate, m_attack.load(), m_release.load())
{
    SetBypass(AudioEffect_Value(Params, values, valueCount, Bypass));
}

void CompressorEffect::SetParam(int32_t index, double value)
{
    // Checked before Params is indexed.
    if (index < 0 || index > OutGain) return;
    const double clamped = AudioEffect_Clamp(Params[index], value);
    switch (index) {
    case Bypass: SetBypass(value); break;
    case InGain: m_inGain.SetTarget(clamped); break;
    case Threshold: m_threshold.exchange(clamped); break;
    case Ratio: m_ratio.exchange(clamped); break;
    // Only the time is stored here; Process passes it to the follower, so the coefficients change
    // on the thread that uses them.
    case Attack: m_attack.exchange(clamped); break;
    case Release: m_release.exchange(clamped); break;
    case OutGain: m_outGain.SetTarget(clamped); break;
    default: break;
    }
}

void CompressorEffect::Process(float* samples, int32_t channels, int32_t frames)
{
    const bool bypassed = IsBypassed();
    // Channels past the eighth do not fit v: they are neither measured nor changed.
    const int32_t used = std::min(channels, 8);
    for (int32_t f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<size_t>(f) * channels;
        const double in = m_inGain.Next();
        double v[8];
        double peak = 0.0;
        for (int32_t c = 0; c < used; ++c) {
            v[c] = frame[c] * in;
            peak = std::max(peak, std::fabs(v[c]));
        }
        // A peak of 0.5 over a threshold of 0.125 gives about 12 dB. Silence gives minus infinity,
        // which the next line turns into 0.
        const double over = 20.0 * std::log10(peak) - 20.0 * std::log10(m_threshold.load());
        const double target = over > 0.0 ? over : 0.0;
        m_follower.SetAttack(m_attack.load());
        m_follower.SetRelease(m_release.load());
        m_envelope = m_follower.Follow(target, m_envelope);
        // The envelope has already moved by now, so it stays current while bypassed and the
        // samples keep their input values.
        if (bypassed) continue;
        const double ratio = m_ratio.load();
        // With 12 dB of envelope and a ratio of 4 the exponent is (3 - 12) / 20, a gain of about
        // 0.35. A ratio of 1 leaves the gain at 1.
        const double reduction = std::pow(10.0, (m_envelope / ratio - m_envelope) / 20.0);
        const double out = m_outGain.Next();
        for (int32_t c = 0; c < used; ++c) frame[c] = static_cast<float>(reduction * v[c] * out);
    }
}
