#pragma once
// A gain that moves to a target over a given time, read on the library
// clock. Voices, sounds, emitters and audio groups each carry one; the
// library tick advances the running ones. Main thread only.

#include <cstdint>

class GainRamp {
public:
    explicit GainRamp(float value = 1.0f) : m_current(value), m_start(value), m_target(value) {}
    GainRamp(const GainRamp&) = delete;
    GainRamp& operator=(const GainRamp&) = delete;

    float GetCurrent() const { return m_current; }
    float GetTarget() const { return m_target; }
    // Moves to value over milliseconds; 0 or less jumps at once.
    void SetTarget(float value, int64_t milliseconds);
    // Advances the value; false once the target is reached.
    bool Update();
    // Takes the ramp off the running list (an owner about to be destroyed).
    void Release();

    // Updates every running ramp and unlists those that reached their target.
    static void UpdateRunning();
    static bool IsRunning(const GainRamp* ramp);

private:
    // Takes the ramp off the running list; false when it was not on it.
    bool Unlist();

    float m_current;
    float m_start;
    float m_target;
    float m_delta = 0.0f;
    int64_t m_startTime = 0;
    int64_t m_endTime = 0;
    float m_inverseDuration = 0.0f;
};
