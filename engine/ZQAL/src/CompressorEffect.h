#pragma once
// A peak compressor with a hard knee: the loudest channel of each frame,
// in decibels above the threshold, drives an attack/release envelope that
// reduces the gain by the ratio.

#include "engine/ZQAL/src/EffectSmoothing.h"

class EnvelopeFollower {
public:
    EnvelopeFollower(int32_t sampleRate, double attack, double release);
    // Recompute a coefficient only when its time changed.
    void SetAttack(double seconds);
    void SetRelease(double seconds);
    // target + (envelope - target) x the attack coefficient when rising,
    // the release coefficient when falling.
    double Follow(double target, double envelope) const;

private:
    double m_attackCoefficient = 0.0;
    int32_t m_attackRate;
    double m_releaseCoefficient = 0.0;
    int32_t m_releaseRate;
    double m_attack = -1.0;
    double m_release = -1.0;
};

class CompressorEffect final : public AudioEffect {
public:
    enum Param : int32_t { Bypass = 0, InGain = 1, Threshold = 2, Ratio = 3, Attack = 4, Release = 5, OutGain = 6 };
    static const AudioEffectParamInfo Params[7];

    // Keeps the rate it was made with: a later device rate does not reach
    // the envelope's times.
    CompressorEffect(const double* values, int32_t valueCount, const AudioFormat& format);

    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    double GetEnvelope() const { return m_envelope; }

private:
    EffectSmoother m_inGain;
    std::atomic<double> m_threshold;
    std::atomic<double> m_ratio;
    std::atomic<double> m_attack;
    std::atomic<double> m_release;
    EffectSmoother m_outGain;
    double m_envelope = 0.0; // decibels above the threshold
    EnvelopeFollower m_follower;
};
