// Job manager: what handing a tiny job to the pool costs compared with
// calling it directly, for a batch of 100,000 jobs and for a single job
// waited on (submit-to-completion latency, including the wake-up of an idle
// worker thread).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/Platform/JobManager.h"

namespace {

constexpr int kJobs = 100000;

std::atomic<int64_t> Done{0};

void TinyJob(void*) { Done.fetch_add(1, std::memory_order_relaxed); }

JobManager& Manager()
{
    static JobManager* manager = [] {
        // As the process's manager, so that exit stops and joins its threads.
        g_pJobManager = new JobManager();
        g_pJobManager->Init();
        return g_pJobManager;
    }();
    return *manager;
}

void WaitForDone(int64_t target)
{
    while (Done.load(std::memory_order_relaxed) < target) std::this_thread::yield();
}

// Nanoseconds per job of the plain loop, measured once for the overhead
// counters of the other benchmarks.
double PlainNanosPerJob()
{
    static const double nanos = [] {
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < kJobs; ++i) {
                void (*volatile call)(void*) = TinyJob;
                call(nullptr);
            }
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return std::chrono::duration<double, std::nano>(elapsed).count() / (20.0 * kJobs);
    }();
    return nanos;
}

void SetOverhead(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double jobs)
{
    const double perJob = std::chrono::duration<double, std::nano>(elapsed).count() / jobs;
    state.counters["ns_per_job"] = perJob;
    state.counters["overhead_ns_per_job"] = perJob - PlainNanosPerJob();
}

void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kJobs; ++i) {
            void (*volatile call)(void*) = TinyJob;
            call(nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

// 100,000 jobs submitted from one thread to the pool, until all have run.
void BM_PoolThroughput(benchmark::State& state)
{
    JobManager& manager = Manager();
    PlainNanosPerJob();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const int64_t target = Done.load() + kJobs;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kJobs; ++i) manager.SubmitTask(TinyJob, nullptr);
        WaitForDone(target);
        total += std::chrono::steady_clock::now() - start;
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
    SetOverhead(state, total, static_cast<double>(state.iterations()) * kJobs);
}
BENCHMARK(BM_PoolThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 main-thread jobs drained by RunMainThreadJobs.
void BM_MainThreadThroughput(benchmark::State& state)
{
    JobManager& manager = Manager();
    PlainNanosPerJob();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kJobs; ++i) manager.SubmitTask(TinyJob, nullptr, -1, nullptr, 0, true);
        manager.RunMainThreadJobs(60000000);
        total += std::chrono::steady_clock::now() - start;
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
    SetOverhead(state, total, static_cast<double>(state.iterations()) * kJobs);
}
BENCHMARK(BM_MainThreadThroughput)->Unit(benchmark::kMillisecond);

// One job at a time, waited on: submit-to-completion latency. The worker's
// thread is idle (asleep on its wait object) when each job arrives.
void BM_PoolLatency(benchmark::State& state)
{
    JobManager& manager = Manager();
    PlainNanosPerJob();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const int64_t target = Done.load() + 1;
        const auto start = std::chrono::steady_clock::now();
        manager.SubmitTask(TinyJob, nullptr);
        WaitForDone(target);
        total += std::chrono::steady_clock::now() - start;
    }
    SetOverhead(state, total, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PoolLatency)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
