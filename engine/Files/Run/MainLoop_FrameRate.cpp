#include "engine/Files/Run/MainLoop_FrameRate.h"

namespace {

int32_t FramesLastSecond = 0;
int64_t LastFrameMicros = 0;

constexpr int64_t OneSecond = 1000000;

float RateOf(int64_t micros)
{
    return micros > 0 ? static_cast<float>(1000000.0 / static_cast<double>(micros)) : 0.0f;
}

} // namespace

int32_t MainLoop_GetFPS() { return FramesLastSecond; }
int64_t MainLoop_GetDeltaTime() { return LastFrameMicros; }

void MainLoop_SetFrameRates(int32_t fps, int64_t deltaTime)
{
    FramesLastSecond = fps;
    LastFrameMicros = deltaTime;
}

void FrameRateMeter::FrameStarted(int64_t now, int64_t overhead)
{
    if (!started_) {
        started_ = true;
        secondStart_ = now;
        lastStart_ = now;
        framesThisSecond_ = 1;
        return;
    }

    // A clock that reads earlier than before (never with a monotonic clock)
    // counts as no time passing.
    int64_t elapsed = now - lastStart_;
    if (elapsed < 0) elapsed = 0;
    if (overhead > 0) elapsed = elapsed > overhead ? elapsed - overhead : 0;
    delta_ = elapsed;
    rate_ = RateOf(elapsed);
    lastStart_ = now;

    const int64_t sinceSecond = now - secondStart_;
    if (sinceSecond >= OneSecond) {
        fps_ = framesThisSecond_;
        framesThisSecond_ = 0;
        // Whole seconds stay aligned while frames come; after a stall the
        // count starts again from this frame.
        secondStart_ = sinceSecond < 2 * OneSecond ? secondStart_ + OneSecond : now;
    } else if (sinceSecond < 0) {
        secondStart_ = now;
    }
    if (framesThisSecond_ < INT32_MAX) ++framesThisSecond_;
}

void FrameRateMeter::UseMeasuredFrameTime(int64_t micros)
{
    if (micros < 0) return;
    delta_ = micros;
    rate_ = RateOf(micros);
}
