// What a profiled section costs, and what an unprofiled one does.
//   Active: one Push/Pop pair against three CLOCK_MONOTONIC reads, the clock
//   reads a pair cannot do without (target within 1.5x).
//   Inactive: a loop over a small piece of work with a section site inside,
//   profiler off, against the same loop without the site (target within 1.05x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "bench/BestOf.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kPairs = 200000;
constexpr int kSites = 200000;
constexpr int kPasses = 7;

void SetUpProfiler()
{
    static const bool done = [] {
        MemoryManager_Init();
        Timing_Init();
        Profiler::Init(nullptr, 0);
        return true;
    }();
    (void)done;
}

void PushPopPairs()
{
    for (int i = 0; i < kPairs; ++i) {
        Profiler::Push(ProfilerKind_Builtin, 5);
        Profiler::Pop();
    }
}

void ThreeClockReads()
{
    for (int i = 0; i < kPairs; ++i) {
        timespec ts[3];
        clock_gettime(CLOCK_MONOTONIC, &ts[0]);
        clock_gettime(CLOCK_MONOTONIC, &ts[1]);
        clock_gettime(CLOCK_MONOTONIC, &ts[2]);
        benchmark::DoNotOptimize(ts);
    }
}

// A small unit of work the compiler cannot see into, so the flag is read
// again at every site, as it is in the engine.
__attribute__((noinline)) uint64_t Work(uint64_t seed)
{
    uint64_t h = seed ^ 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 16; ++i) h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
    benchmark::DoNotOptimize(h);
    return h;
}

void LoopWithSites()
{
    uint64_t h = 1;
    for (int i = 0; i < kSites; ++i) {
        const ProfilerSection section(ProfileStage::SpriteDraw);
        h = Work(h);
    }
    benchmark::DoNotOptimize(h);
}

void LoopWithoutSites()
{
    uint64_t h = 1;
    for (int i = 0; i < kSites; ++i) h = Work(h);
    benchmark::DoNotOptimize(h);
}

// Ours against its peer, the best of several interleaved passes of each, so
// a busy machine slows both alike.
double Ratio(void (*ours)(), void (*peer)(), double* oursSeconds, double* peerSeconds)
{
    double a = 1e30, b = 1e30;
    for (int pass = 0; pass < kPasses; ++pass) {
        a = std::min(a, BestSeconds(1, ours));
        b = std::min(b, BestSeconds(1, peer));
    }
    *oursSeconds = a;
    *peerSeconds = b;
    return a / b;
}

void BM_ActivePushPopPair(benchmark::State& state)
{
    SetUpProfiler();
    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    for (auto _ : state) {
        Profiler::Push(ProfilerKind_Builtin, 5);
        Profiler::Pop();
    }
    Profiler::EndFrame();
}
BENCHMARK(BM_ActivePushPopPair)->Unit(benchmark::kNanosecond);

void BM_ThreeClockReads(benchmark::State& state)
{
    for (auto _ : state) {
        timespec ts[3];
        clock_gettime(CLOCK_MONOTONIC, &ts[0]);
        clock_gettime(CLOCK_MONOTONIC, &ts[1]);
        clock_gettime(CLOCK_MONOTONIC, &ts[2]);
        benchmark::DoNotOptimize(ts);
    }
}
BENCHMARK(BM_ThreeClockReads)->Unit(benchmark::kNanosecond);

void BM_LoopWithInactiveSite(benchmark::State& state)
{
    SetUpProfiler();
    Profiler::SetEnabled(false);
    Profiler::BeginFrame();
    for (auto _ : state) LoopWithSites();
    Profiler::EndFrame();
}
BENCHMARK(BM_LoopWithInactiveSite)->Unit(benchmark::kMicrosecond);

void BM_LoopWithoutSite(benchmark::State& state)
{
    for (auto _ : state) LoopWithoutSites();
}
BENCHMARK(BM_LoopWithoutSite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    SetUpProfiler();
    double ours = 0, peer = 0;
    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    double ratio = Ratio(PushPopPairs, ThreeClockReads, &ours, &peer);
    Profiler::EndFrame();
    std::printf("ratio active push/pop pair vs three CLOCK_MONOTONIC reads: %.1f ns vs %.1f ns = %.2fx (target 1.5x)\n",
                ours / kPairs * 1e9, peer / kPairs * 1e9, ratio);

    Profiler::SetEnabled(false);
    Profiler::BeginFrame();
    ratio = Ratio(LoopWithSites, LoopWithoutSites, &ours, &peer);
    Profiler::EndFrame();
    std::printf("ratio loop with an inactive site vs without: %.2f ns vs %.2f ns per iteration = %.3fx (target 1.05x)\n",
                ours / kSites * 1e9, peer / kSites * 1e9, ratio);
    return 0;
}
