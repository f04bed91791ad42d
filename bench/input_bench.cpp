// The frame's input poll (IO_Update: the step copy from the messages, the
// mouse slot and contacts, the virtual keys) against copying one 5,138-byte
// frame record with memcpy, the least a frame's input could cost.
// Target: within 3x.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kFramesPerPass = 10000;

// A busy frame: keys held and typed, a button held, the wheel, a move.
void FeedMessages(int frame)
{
    IO_OnKeyDown('A' + frame % 4, 0, frame % 2 == 1);
    IO_OnChar('a' + frame % 26);
    IO_OnMouseDown(2, frame % 640, 100);
    bool handled = false;
    IO_OnWheelUp(&handled);
    IO_SetMessageMousePosition(frame % 640, 200);
}

double SecondsPerFrame(void (*frame)(int))
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerPass; ++i) frame(i);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return d.count() / kFramesPerPass;
}

void UpdateFrame(int i)
{
    FeedMessages(i);
    IO_Update();
}

std::vector<uint8_t> Source(IO_RawFrameBytes, 1);
std::vector<uint8_t> Target(IO_RawFrameBytes);

void CopyFrame(int i)
{
    Source[i % IO_RawFrameBytes] = static_cast<uint8_t>(i);
    std::memcpy(Target.data(), Source.data(), IO_RawFrameBytes);
    benchmark::DoNotOptimize(Target.data());
    benchmark::ClobberMemory();
}

void BestOf(double* best, void (*frame)(int))
{
    const double s = SecondsPerFrame(frame);
    if (s < *best) *best = s;
}

void BM_IOUpdate(benchmark::State& state)
{
    MemoryManager_Init();
    RunnerState_MarkMainThread();
    IO_Init();
    int i = 0;
    for (auto _ : state) UpdateFrame(i++);
    double ours = 1e30;
    double memcpyFrame = 1e30;
    for (int pass = 0; pass < 5; ++pass) {
        BestOf(&ours, UpdateFrame);
        BestOf(&memcpyFrame, CopyFrame);
    }
    state.counters["ratio_vs_memcpy_frame"] = ours / memcpyFrame;
    IO_Shutdown();
}
BENCHMARK(BM_IOUpdate)->Unit(benchmark::kNanosecond);

void BM_MemcpyFrameRecord(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) CopyFrame(i++);
}
BENCHMARK(BM_MemcpyFrameRecord)->Unit(benchmark::kNanosecond);

} // namespace
