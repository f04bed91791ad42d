#include "engine/Files/Run/MainLoop_Timing.h"

#include <atomic>

namespace {

std::atomic<int64_t> FrameStart{0};
std::atomic<int64_t> LastFrameDuration{0};
std::atomic<int32_t> TimingMethod{0};

constexpr int32_t TimingMethodUnpaced = 2;

} // namespace

int64_t MainLoop_GetFrameStartTime() { return FrameStart.load(std::memory_order_relaxed); }
int64_t MainLoop_GetLastFrameDuration() { return LastFrameDuration.load(std::memory_order_relaxed); }

void MainLoop_SetFrameTimes(int64_t frameStart, int64_t lastFrameDuration)
{
    FrameStart.store(frameStart, std::memory_order_relaxed);
    LastFrameDuration.store(lastFrameDuration, std::memory_order_relaxed);
}

int32_t Display_GetTimingMethod() { return TimingMethod.load(std::memory_order_relaxed); }
void Display_SetTimingMethod(int32_t method) { TimingMethod.store(method, std::memory_order_relaxed); }
bool Display_FramesPacedByTimer() { return Display_GetTimingMethod() != TimingMethodUnpaced; }
