// Frame overhead of an empty room: one main-loop iteration with the frame
// limiter off, every stage going to its owner (most of them with nothing to
// do yet). Target: under 50 us per frame.

#include <benchmark/benchmark.h>

#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/RoomTable.h"

namespace {

void EmptyRoomFrame(benchmark::State& state)
{
    MemoryManager_Init();
    Timing_Init();
    Runner_SetHeadless(true);
    test_rooms::MakeEmptyRooms({0});
    if (!Run_StartFirstRoom()) {
        state.SkipWithError("the empty room did not start");
        return;
    }
    Timing_FrameLimiter.store(0);
    MainLoop_SetRunning(true);
    for (auto _ : state) {
        MainLoop_Tick();
    }
    MainLoop_SetRunning(false);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EmptyRoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace
