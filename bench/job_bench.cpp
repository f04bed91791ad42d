// Job manager: what handing a tiny job to the pool costs compared with
// calling it directly and with a minimal pool (one mutex, one condition
// variable, one queue, as many threads as the manager has workers), for a
// batch of 100,000 jobs and for a single job waited on (submit-to-completion
// latency on an idle pool).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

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

// The peer: the smallest correct pool one would write by hand.
class PeerPool {
public:
    explicit PeerPool(int threads)
    {
        for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { Run(); });
    }
    ~PeerPool()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }
    void Submit(void (*routine)(void*), void* argument)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_queue.push_back({routine, argument});
        }
        m_wake.notify_one();
    }

private:
    struct Item {
        void (*routine)(void*);
        void* argument;
    };
    void Run()
    {
        for (;;) {
            Item item;
            {
                std::unique_lock<std::mutex> guard(m_lock);
                m_wake.wait(guard, [this] { return m_stop || !m_queue.empty(); });
                if (m_queue.empty()) return;
                item = m_queue.front();
                m_queue.pop_front();
            }
            item.routine(item.argument);
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Item> m_queue;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

PeerPool& Peer()
{
    static PeerPool pool(Manager().workerCount);
    return pool;
}

// Results of the pair measured in this run, for the ratio lines.
double g_poolNanosPerJob = 0.0;
double g_peerNanosPerJob = 0.0;
double g_poolLatencyMicros = 0.0;
double g_peerLatencyMicros = 0.0;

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
    g_poolNanosPerJob = state.counters["ns_per_job"];
}
BENCHMARK(BM_PoolThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 100,000 jobs through the peer pool.
void BM_PeerThroughput(benchmark::State& state)
{
    PeerPool& peer = Peer();
    PlainNanosPerJob();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const int64_t target = Done.load() + kJobs;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kJobs; ++i) peer.Submit(TinyJob, nullptr);
        WaitForDone(target);
        total += std::chrono::steady_clock::now() - start;
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
    SetOverhead(state, total, static_cast<double>(state.iterations()) * kJobs);
    g_peerNanosPerJob = state.counters["ns_per_job"];
}
BENCHMARK(BM_PeerThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// Median of per-job latencies in microseconds. On a shared machine a waker
// or worker now and then loses its processor for a scheduler tick, which
// would dominate a mean of a few thousand microsecond-sized samples; the
// median is what one job costs, and the mean stays in the counters.
double MedianMicros(std::vector<double>& samples)
{
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// One job at a time, waited on: submit-to-completion latency. The worker's
// thread is idle when each job arrives (still spinning from the last one).
void BM_PoolLatency(benchmark::State& state)
{
    JobManager& manager = Manager();
    PlainNanosPerJob();
    std::chrono::steady_clock::duration total{};
    std::vector<double> samples;
    for (auto _ : state) {
        const int64_t target = Done.load() + 1;
        const auto start = std::chrono::steady_clock::now();
        manager.SubmitTask(TinyJob, nullptr);
        WaitForDone(target);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        total += elapsed;
        samples.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    SetOverhead(state, total, static_cast<double>(state.iterations()));
    g_poolLatencyMicros = MedianMicros(samples);
    state.counters["median_us"] = g_poolLatencyMicros;
}
BENCHMARK(BM_PoolLatency)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same single job through the peer pool.
void BM_PeerLatency(benchmark::State& state)
{
    PeerPool& peer = Peer();
    std::vector<double> samples;
    for (auto _ : state) {
        const int64_t target = Done.load() + 1;
        const auto start = std::chrono::steady_clock::now();
        peer.Submit(TinyJob, nullptr);
        WaitForDone(target);
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    g_peerLatencyMicros = MedianMicros(samples);
    state.counters["median_us"] = g_peerLatencyMicros;
}
BENCHMARK(BM_PeerLatency)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_poolNanosPerJob > 0.0 && g_peerNanosPerJob > 0.0) {
        std::printf("job pool / minimal mutex-and-condition-variable pool, time per tiny job: %.2fx (target 2x)\n",
                    g_poolNanosPerJob / g_peerNanosPerJob);
    }
    if (g_poolLatencyMicros > 0.0 && g_peerLatencyMicros > 0.0) {
        std::printf("job pool submit-to-completion latency (median): %.1f us (target under 10 us), %.2fx of the minimal pool\n",
                    g_poolLatencyMicros, g_poolLatencyMicros / g_peerLatencyMicros);
    }
    return 0;
}
