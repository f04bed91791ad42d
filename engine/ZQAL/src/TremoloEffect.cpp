// The tremolo and its oscillators.

#include "engine/ZQAL/src/TremoloEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ZQAL/src/Audio_Host.h"

namespace {

// Gives one cycle of a shape for x from 0 up to 1, with results in 0..1. The default branch rises
// and falls in straight lines: x = 0.25 gives 0.5, and x = 0.75 gives 2 - 1.5 = 0.5.
double ShapeAt(int32_t shape, double x)
{
    switch (shape) {
    case 0: return 1.0 - x;
    case 1: return x;
    // The quarter-cycle shift starts the sine at its lowest point: x = 0 gives (-1 + 1) / 2 = 0,
    // and x = 0.5 gives 1.
    case 2: return (std::sin(2.0 * std::numbers::pi * x - std::numbers::pi / 2.0) + 1.0) / 2.0;
    case 3: return x < 0.5 ? 0.0 : 1.0;
    default: return x < 0.5 ? 2.0 * x : 2.0 - 2.0 * x;
    }
}

// Built once for the process; its memory is never returned.
double* BuildTables()
{
    auto* tables = static_cast<double*>(Audio_Alloc(sizeof(double) * EffectLFO::Shapes * EffectLFO::TableSize));
    if (tables == nullptr) return nullptr;
    for (int32_t s = 0; s < EffectLFO::Shapes; ++s)
        for (int32_t j = 0; j < EffectLFO::TableSize; ++j)
            tables[s * EffectLFO::TableSize + j] = ShapeAt(s, static_cast<double>(j) / EffectLFO::TableSize);
    return tables;
}

double Wrap(double phase)
{
    while (phase >= 1.0) phase -= 1.0;
    while (phase < 0.0) phase += 1.0;
    return phase;
}

} // namespace

const double* EffectLFO_Table(int32_t shape)
{
    // The language runs this initialiser once, even if threads race to it. A failed allocation is
    // remembered as null and not tried again.
    static double* const tables = BuildTables();
    if (tables == nullptr || shape < 0 || shape >= EffectLFO::Shapes) return nullptr;
    return tables + static_cast<size_t>(shape) * EffectLFO::TableSize;
}

// Touching the tables here makes the allocation happen at construction rather than in the first
// NextValue during mixing.
EffectLFO::EffectLFO() { EffectLFO_Table(0); }

void EffectLFO::SetFrequency(double hertz)
{
    // std::clamp would pass a NaN through, and the phase would then stay NaN after the next
    // advance.
    m_frequency = std::isnan(hertz) ? 0.0 : std::clamp(hertz, 0.0, 20.0);
    m_increment = m_frequency / m_rate;
}

void EffectLFO::SetSampleRate(int32_t rate)
{
    m_rate = std::max(rate, 1);
    m_increment = m_frequency / m_rate;
}

// Subtracting the floor removes whole cycles at once. Wrap is still needed because a tiny negative
// phase can round to exactly 1.0.
void EffectLFO::SetPhase(double phase) { m_phase = Wrap(phase - std::floor(phase)); }

void EffectLFO::SetOffset(double offset)
{
    // Moves the phase by the change in offset only, so the running cycle is kept: phase 0.9 with
    // the offset going from 0 to 0.25 gives 1.15, wrapped to 0.15.
    m_phase = Wrap(m_phase + offset - m_offset);
    m_offset = offset;
}

void EffectLFO::SetShape(int32_t shape) { m_shape = std::clamp(shape, 0, Shapes - 1); }

double EffectLFO::NextValue()
{
    const double* table = EffectLFO_Table(m_shape);
    // A value of 1 makes the mix in Process return the sample unchanged, so missing tables mean no
    // tremolo rather than silence.
    if (table == nullptr) return 1.0;
    const double p = m_phase * TableSize;
    const auto i = std::min(static_cast<int32_t>(p), TableSize - 1);
    // Linear interpolation between neighbouring entries: phase 0.3 gives p = 153.6, so entry 153
    // is blended 0.6 of the way to entry 154.
    const double u = p - i;
    const double e0 = table[i];
    // The entry after the last is the first, since the table holds one cycle without repeating its
    // start.
    const double e1 = table[(i + 1) % TableSize];
    m_phase += m_increment;
    while (m_phase >= 1.0) m_phase -= 1.0;
    return e0 + (e1 - e0) * u;
}

// The rows must stay in the order of the Param enum, which indexes them.
const AudioEffectParamInfo TremoloEffect::Params[5] = {
    AudioEffect_BypassParam,
    {"rate", 0.0, 20.0, 5.0, false},
    {"intensity", 0.0, 1.0, 1.0, false},
    {"offset", 0.0, 1.0, 0.0, false},
    {"shape", 0.0, 4.0, 0.0, true},
};

TremoloEffect::TremoloEffect(const double* values, int32_t valueCount, const AudioFormat& format)
    : m_intensity(AudioEffect_Value(Params, values, valueCount, Intensity)),
      m_rateHz(AudioEffect_Value(Params, values, valueCount, Rate)),
      m_offset(AudioEffect_Value(Params, values, valueCount, Offset)),
      m_shape(static_cast<int32_t>(AudioEffect_Value(Params, values, valueCount, Shape)))
{
    SetBypass(AudioEffect_Value(Params, values, valueCount, Bypass));
    // Must precede Reset, which realigns the oscillators by the offsets set here.
    ApplyPending();
    Reset(format);
}

void TremoloEffect::Reset(const AudioFormat& format)
{
    for (EffectLFO& lfo : m_lfo) lfo.SetSampleRate(format.sampleRate);
    // Re-align: every oscillator at oscillator 0's phase plus its own offset.
    const double p = m_lfo[0].GetPhase();
    for (EffectLFO& lfo : m_lfo) lfo.SetPhase(p + lfo.GetOffset());
}

void TremoloEffect::SetParam(int32_t index, double value)
{
    switch (index) {
    case Bypass: SetBypass(value); break;
    case Rate: m_rateHz.store(AudioEffect_Clamp(Params[Rate], value)); break;
    case Intensity: m_intensity.SetTarget(AudioEffect_Clamp(Params[Intensity], value)); break;
    case Offset: m_offset.store(AudioEffect_Clamp(Params[Offset], value)); break;
    case Shape: m_shape.store(static_cast<int32_t>(AudioEffect_Clamp(Params[Shape], value))); break;
    default: break;
    }
}

void TremoloEffect::ApplyPending()
{
    // The applied rate and shape start at -1, which lies outside their ranges, so the first call
    // sets them on every oscillator.
    if (const double rate = m_rateHz.load(); rate != m_appliedRate) {
        m_appliedRate = rate;
        for (EffectLFO& lfo : m_lfo) lfo.SetFrequency(rate);
    }
    if (const double offset = m_offset.load(); offset != m_appliedOffset) {
        m_appliedOffset = offset;
        for (int32_t c = 1; c < 8; c += 2) m_lfo[c].SetOffset(offset);
    }
    if (const int32_t shape = m_shape.load(); shape != m_appliedShape) {
        m_appliedShape = shape;
        for (EffectLFO& lfo : m_lfo) lfo.SetShape(shape);
    }
}

void TremoloEffect::Process(float* samples, int32_t channels, int32_t frames)
{
    ApplyPending();
    const bool bypassed = IsBypassed();
    const int32_t used = std::min(channels, 8);
    for (int32_t f = 0; f < frames; ++f) {
        const double k = m_intensity.Next();
        float* frame = samples + static_cast<size_t>(f) * channels;
        for (int32_t c = 0; c < used; ++c) {
            // The oscillators advance even while bypassed, so switching bypass off resumes at the
            // phase they would have reached anyway.
            const double l = m_lfo[c].NextValue();
            if (bypassed) continue;
            const double x = frame[c];
            // Intensity k blends the dry and the modulated sample: x = 0.8, l = 0.25 and k = 0.5
            // give 0.4 + 0.1 = 0.5.
            frame[c] = static_cast<float>((1.0 - k) * x + x * l * k);
        }
    }
}
