#pragma once
// Tremolo: each channel's amplitude follows an oscillator of one of five
// shapes; the odd channels can run ahead of the even ones by "offset" of a
// cycle.

#include "engine/ZQAL/src/EffectSmoothing.h"

// A table-driven oscillator over 0..1.
class EffectLFO {
public:
    static constexpr int32_t TableSize = 512;
    static constexpr int32_t Shapes = 5;

    EffectLFO();
    void SetFrequency(double hertz);
    void SetSampleRate(int32_t rate);
    void SetPhase(double phase);
    void SetOffset(double offset);
    void SetShape(int32_t shape);
    double GetPhase() const { return m_phase; }
    double GetOffset() const { return m_offset; }
    // The value at the phase, then the phase advances.
    double NextValue();

private:
    int32_t m_rate = 48000;
    int32_t m_shape = 0;
    double m_frequency = 1.0;
    double m_phase = 0.0;
    double m_increment = 1.0 / 48000;
    double m_offset = 0.0;
};

// The shared tables, built on first use; null when they could not be made.
const double* EffectLFO_Table(int32_t shape);

class TremoloEffect final : public AudioEffect {
public:
    enum Param : int32_t { Bypass = 0, Rate = 1, Intensity = 2, Offset = 3, Shape = 4 };
    static const AudioEffectParamInfo Params[5];

    TremoloEffect(const double* values, int32_t valueCount, const AudioFormat& format);

    void Reset(const AudioFormat& format) override;
    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    const EffectLFO& GetOscillator(int32_t channel) const { return m_lfo[channel]; }

private:
    void ApplyPending();

    EffectSmoother m_intensity;
    // Rate, offset and shape come from the main thread: the oscillators are
    // the mixing thread's, so they take the new values at the next block.
    std::atomic<double> m_rateHz;
    std::atomic<double> m_offset;
    std::atomic<int32_t> m_shape;
    double m_appliedRate = -1.0;
    double m_appliedOffset = 0.0;
    int32_t m_appliedShape = -1;
    EffectLFO m_lfo[8];
};
