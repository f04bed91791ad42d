#pragma once
// The frame rates the main loop measures for scripts: the frames counted in
// the last whole second (fps) and the last frame's time (delta_time). Both 0
// before the main loop has run a frame; fps_real is the debug overlay's
// measure (DebugOverlay_State.h). Main thread.

#include <cstdint>

int32_t MainLoop_GetFPS();
// Microseconds.
int64_t MainLoop_GetDeltaTime();

// The main loop stores the values of each frame.
void MainLoop_SetFrameRates(int32_t fps, int64_t deltaTime);

// The measurement behind them, fed with each frame's start time.
class FrameRateMeter {
public:
    // A frame starts at now (clock microseconds); overhead (microseconds the
    // profiler spent) is left out of the time since the previous frame.
    void FrameStarted(int64_t now, int64_t overhead);
    // The device measured the frame itself: its time replaces the clock's.
    void UseMeasuredFrameTime(int64_t micros);

    // Frames that started in the last whole second (0 during the first).
    int32_t FramesPerSecond() const { return fps_; }
    // 1,000,000 / the last frame's time; 0 before the second frame.
    float MeasuredRate() const { return rate_; }
    // The time between the last two frame starts; 0 before the second frame.
    int64_t DeltaTime() const { return delta_; }

private:
    int64_t secondStart_ = 0;
    int64_t lastStart_ = 0;
    bool started_ = false;
    int32_t framesThisSecond_ = 0;
    int32_t fps_ = 0;
    float rate_ = 0.0f;
    int64_t delta_ = 0;
};
