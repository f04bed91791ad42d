#pragma once
// How effect parameters move from the value a script set to the value the
// mixer uses. The main thread only stores targets (atomics); the mixing
// thread owns the current values and derives every step itself, so no step
// is ever computed from a value the other thread is changing.

#include <atomic>
#include <cstdint>

#include "engine/ZQAL/src/AudioEffect.h"

// One-pole smoothing, advanced once a frame.
class EffectSmoother {
public:
    explicit EffectSmoother(double value) : m_target(value), m_current(value) {}

    void SetTarget(double value) { m_target.store(value, std::memory_order_relaxed); }
    double GetTarget() const { return m_target.load(std::memory_order_relaxed); }
    // The next frame's value.
    double Next()
    {
        constexpr double a = AudioEffect_SmoothingCoefficient;
        m_current = (1.0 - a) * m_target.load(std::memory_order_relaxed) + a * m_current;
        return m_current;
    }
    double Current() const { return m_current; }

private:
    std::atomic<double> m_target;
    double m_current; // mixing thread
};

// A linear ramp over 720 frames towards the latest target, stored as floats.
// A new target restarts the ramp from wherever the value is.
class EffectRamp {
public:
    static constexpr int32_t Frames = 720;

    explicit EffectRamp(float value) : m_target(value), m_seen(value), m_current(value) {}

    void SetTarget(float value) { m_target.store(value, std::memory_order_relaxed); }
    float GetTarget() const { return m_target.load(std::memory_order_relaxed); }
    float Next()
    {
        const float target = m_target.load(std::memory_order_relaxed);
        if (target != m_seen) {
            m_seen = target;
            m_step = (static_cast<double>(target) - m_current) / Frames;
            m_count = Frames;
        }
        if (m_count > 0) {
            --m_count;
            m_current = m_count == 0 ? m_seen : static_cast<float>(m_current + m_step);
        }
        return m_current;
    }
    float Current() const { return m_current; }

private:
    std::atomic<float> m_target;
    float m_seen; // the target the running ramp heads for (mixing thread)
    float m_current;
    double m_step = 0.0;
    int32_t m_count = 0;
};

// The value of parameter `index`, or the table's default when not given,
// clamped as every parameter is.
inline double AudioEffect_Value(const AudioEffectParamInfo* table, const double* values, int32_t valueCount,
                                int32_t index)
{
    const double given = values != nullptr && index < valueCount ? values[index] : table[index].fallback;
    return AudioEffect_Clamp(table[index], given);
}
