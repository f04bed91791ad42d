#pragma once
// The five second-order filters: low-pass, high-pass, peaking band and the
// two shelves, in direct form I with double coefficients and float memories.

#include "engine/ZQAL/src/EffectSmoothing.h"

struct BiquadCoefficients {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// The cookbook coefficients of the kind (AudioEffect_LPF2 ... LoShelf), all
// divided by a0. "gain" is a linear amplitude factor.
BiquadCoefficients Biquad_Coefficients(int32_t kind, double frequency, double q, double gain, int32_t rate);

class FilterEffect final : public AudioEffect {
public:
    enum Param : int32_t { Bypass = 0, Frequency = 1, Q = 2, Gain = 3 };
    static const AudioEffectParamInfo LPF2Params[3];
    static const AudioEffectParamInfo HPF2Params[3];
    static const AudioEffectParamInfo PeakEQParams[4];
    static const AudioEffectParamInfo HiShelfParams[4];
    static const AudioEffectParamInfo LoShelfParams[4];

    FilterEffect(int32_t kind, const double* values, int32_t valueCount, const AudioFormat& format);

    void Reset(const AudioFormat& format) override;
    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    double GetFrequency() const { return m_frequency.load(std::memory_order_relaxed); }
    double GetQ() const { return m_q.load(std::memory_order_relaxed); }
    double GetGain() const { return m_gain.load(std::memory_order_relaxed); }
    // The coefficients the next block runs with.
    BiquadCoefficients GetCoefficients() const;

private:
    const AudioEffectParamInfo* Table() const;
    void SetFrequency(double hertz);

    int32_t m_kind;
    std::atomic<int32_t> m_rate{48000};
    std::atomic<double> m_frequency;
    std::atomic<double> m_q;
    std::atomic<double> m_gain{1.0};
    // Bumped by every change; the mixing thread recomputes when it moved.
    std::atomic<uint32_t> m_version{1};
    uint32_t m_appliedVersion = 0;
    BiquadCoefficients m_coefficients;
    struct Memory {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    } m_memory[8];
};
