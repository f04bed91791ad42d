// Time-based gain ramps and the list of running ones.

#include "engine/ZQAL/src/GainRamp.h"

#include <algorithm>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"

namespace {

constexpr int64_t NanosPerMilli = 1000000;

// Newest first.
AudioDeque<GainRamp*>& Running()
{
    static AudioDeque<GainRamp*> running;
    return running;
}

} // namespace

void GainRamp::SetTarget(float value, int64_t milliseconds)
{
    // A running ramp's value was last worked out at the library tick; a new
    // ramp starts from where the old one is now. Started from the stale
    // value, a gain given a fresh fade every frame (a glide, a fade that is
    // re-aimed) would restart from the same place each time and hardly move.
    if (Unlist()) Update();
    m_target = value;
    const int64_t now = Clock_NowNs();
    if (milliseconds > 0) {
        // 64-bit: 32-bit milliseconds times a million pass 2^31 after 2.1 s.
        const int64_t duration = milliseconds * NanosPerMilli;
        m_start = m_current;
        m_delta = value - m_start;
        m_startTime = now;
        m_endTime = now + duration;
        m_inverseDuration = static_cast<float>(1.0 / static_cast<double>(duration));
        Running().push_front(this);
    } else {
        m_current = value;
        m_endTime = now;
    }
}

bool GainRamp::Update()
{
    const int64_t now = Clock_NowNs();
    if (now >= m_endTime) {
        m_current = m_target;
        return false;
    }
    const float x = std::clamp(static_cast<float>(now - m_startTime) * m_inverseDuration, 0.0f, 1.0f);
    m_current = x * m_delta + m_start;
    return true;
}

bool GainRamp::Unlist()
{
    auto& running = Running();
    const auto kept = std::remove(running.begin(), running.end(), this);
    if (kept == running.end()) return false;
    running.erase(kept, running.end());
    return true;
}

void GainRamp::Release() { Unlist(); }

void GainRamp::UpdateRunning()
{
    auto& running = Running();
    running.erase(std::remove_if(running.begin(), running.end(), [](GainRamp* ramp) { return !ramp->Update(); }),
                  running.end());
}

bool GainRamp::IsRunning(const GainRamp* ramp)
{
    const auto& running = Running();
    return std::find(running.begin(), running.end(), ramp) != running.end();
}
