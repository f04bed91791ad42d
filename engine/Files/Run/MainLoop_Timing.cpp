/*
 * Works out when a frame is due and waits for that moment, lending the spare time to queued
 * main-thread jobs. It also holds the timing method, the frame limiter switch and the sync
 * interval derived from refresh rate and game speed. During static initialisation it gives the
 * collector's table the function that tells whether a timer paces the frames.
 */
#include "engine/Files/Run/MainLoop_Timing.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Collector/GC_Context.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/JobManager.h"

namespace {

std::atomic<int32_t> TimingMethod{1};

constexpr int32_t TimingMethodUnpaced = 2;

} // namespace

std::atomic<uint8_t> Timing_FrameLimiter{1};
int32_t g_SyncInterval = 0;
bool g_AllowSoftVSync = true;

void MainLoop_UpdateSyncInterval(bool vsync, float refreshRate)
{
    const int32_t method = Display_GetTimingMethod();
    // Under other timing methods the interval keeps its last value.
    if (method != 1 && method != 3) return;
    const int32_t base = vsync ? 1 : 0;
    g_SyncInterval = base;
    if (!GameSpeed::HasTarget()) return;
    const double speed = GameSpeed::GetFPS();
    if (!(speed > 0.0) || !(refreshRate > 0.0f)) return;
    const double quotient = std::round(static_cast<double>(refreshRate) / speed);
    // 144 Hz at 60 fps gives 2.4, so the interval is 2. 60 Hz at 240 fps rounds to 0, and the base
    // value wins. From 5 upwards the base value stays.
    if (quotient < 5.0) g_SyncInterval = std::max(static_cast<int32_t>(quotient), base);
}

int32_t Display_GetTimingMethod() { return TimingMethod.load(std::memory_order_relaxed); }
void Display_SetTimingMethod(int32_t method) { TimingMethod.store(method, std::memory_order_relaxed); }
bool Display_FramesPacedByTimer() { return Display_GetTimingMethod() != TimingMethodUnpaced; }

double MainLoop_NextFrameDue(double lastDue, int64_t now, double frameMicros)
{
    const double current = static_cast<double>(now);
    if (lastDue < 0.0 || !(frameMicros > 0.0)) return current;
    double due = lastDue + frameMicros;
    // A small delay is caught up, a long one forgotten. With frames of 16,000 and the last due at
    // 100,000, the next is due at 116,000: at 120,000 that stands, but at 140,000 the schedule
    // restarts from now.
    if (current - due > frameMicros) due = current;
    return std::min(due, current + static_cast<double>(MainLoop_MaxFrameWait));
}

int64_t MainLoop_RunQueuedWork(int64_t budgetMicros)
{
    if (budgetMicros <= 0) return 0;
    if (g_pJobManager == nullptr) return budgetMicros;
    return g_pJobManager->RunMainThreadJobs(budgetMicros);
}

void MainLoop_WaitUntil(int64_t due)
{
    const int64_t start = Timing_GetMicroseconds();
    if (due <= start) return;
    due = std::min(due, start + MainLoop_MaxFrameWait);

    // The jobs may use what lies beyond the margin the spin needs; whatever
    // they leave (or overrun) is measured again on the clock.
    const int64_t margin = static_cast<int64_t>(std::max(Timing_SleepMargin.load(), 0)) * 1000;
    // With 10,000 to go and a margin of 2, the jobs get 8,000.
    const int64_t spare = due - start - margin;
    if (spare > 0) MainLoop_RunQueuedWork(spare);

    const int64_t remaining = due - Timing_GetMicroseconds();
    if (remaining > 0) Timing_Sleep(remaining, true);
}

namespace {

// The collector sizes its budget to the frame through its own table, filled
// here as the program starts.
const bool CollectorPacingFilled = (g_CollectorContext.framesPacedByTimer = Display_FramesPacedByTimer, true);

} // namespace
