// Pool allocation against the C run-time heap, for the sizes the pools serve.
// The pool rows carry `vs_malloc`: their time over that of the same work done
// with malloc and free of the same size, both measured in this run.

#include <benchmark/benchmark.h>

#include "bench/BestOf.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Mutex.h"

namespace {

constexpr const char* kTag = "bench/memory_bench";

// The engine always runs threads. A process that has never started one lets
// glibc skip the locked instructions of its mutexes and malloc arenas, which
// would flatter the peers: start one before measuring anything.
const bool g_threaded = [] {
    std::thread([] {}).join();
    return true;
}();

void* PoolPair(uint64_t size)
{
    void* p = MemoryManager_Alloc(size, kTag, __LINE__, false);
    benchmark::DoNotOptimize(p);
    MemoryManager_Free(p);
    return p;
}

void* MallocPair(size_t size)
{
    void* p = std::malloc(size);
    benchmark::DoNotOptimize(p);
    std::free(p);
    return p;
}

// One allocation and its free, at a steady state (the pool has a block).
void BM_PoolAllocFree(benchmark::State& state)
{
    MemoryManager_Init();
    const auto size = static_cast<uint64_t>(state.range(0));
    MemoryManager_Free(MemoryManager_Alloc(size, kTag, __LINE__, false));
    for (auto _ : state) PoolPair(size);
    if (state.thread_index() == 0 && state.threads() == 1) {
        state.counters["vs_malloc"] = BestNanos([&] { PoolPair(size); }, 200000) /
                                      BestNanos([&] { MallocPair(size); }, 200000);
    }
}

void BM_MallocFree(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* p = std::malloc(size);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}

// Many blocks alive at once, freed in allocation order: the free lists and
// the heap both see a working set larger than one element.
constexpr int kBatch = 1024;

void PoolBatch(std::vector<void*>& blocks, uint64_t size)
{
    for (void*& p : blocks) p = MemoryManager_Alloc(size, kTag, __LINE__, false);
    for (void* p : blocks) MemoryManager_Free(p);
}

void MallocBatch(std::vector<void*>& blocks, size_t size)
{
    for (void*& p : blocks) p = std::malloc(size);
    for (void* p : blocks) std::free(p);
}

void BM_PoolBatch(benchmark::State& state)
{
    MemoryManager_Init();
    const auto size = static_cast<uint64_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) PoolBatch(blocks, size);
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["vs_malloc"] = BestNanos([&] { PoolBatch(blocks, size); }, 20) /
                                  BestNanos([&] { MallocBatch(blocks, size); }, 20);
}

void BM_MallocBatch(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) MallocBatch(blocks, size);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The value-cell pool on the main thread (no lock on the unlocked list).
void BM_RValueCell(benchmark::State& state)
{
    RValuePool_Return(RValuePool_Alloc());
    for (auto _ : state) {
        void* cell = RValuePool_Alloc();
        benchmark::DoNotOptimize(cell);
        RValuePool_Return(cell);
    }
}

// The slim lock taken and released by one thread, against std::mutex (a
// pthread mutex): the pools pay three such pairs per allocation and free.
constinit SRWLock g_slimLock;
std::mutex g_stdMutex;

void SlimPair()
{
    SRWLock_Lock(&g_slimLock);
    benchmark::ClobberMemory();
    SRWLock_Unlock(&g_slimLock);
}

void StdMutexPair()
{
    g_stdMutex.lock();
    benchmark::ClobberMemory();
    g_stdMutex.unlock();
}

void BM_SlimLockPair(benchmark::State& state)
{
    for (auto _ : state) SlimPair();
    state.counters["vs_std_mutex"] = BestNanos(SlimPair, 200000) / BestNanos(StdMutexPair, 200000);
}

void BM_StdMutexPair(benchmark::State& state)
{
    for (auto _ : state) StdMutexPair();
}

void PooledSizes(benchmark::internal::Benchmark* b)
{
    for (const int size : {8, 16, 32, 64, 128, 256, 512, 16384}) b->Arg(size);
}

BENCHMARK(BM_PoolAllocFree)->Apply(PooledSizes);
BENCHMARK(BM_MallocFree)->Apply(PooledSizes);
BENCHMARK(BM_PoolBatch)->Apply(PooledSizes);
BENCHMARK(BM_MallocBatch)->Apply(PooledSizes);
BENCHMARK(BM_PoolAllocFree)->Arg(64)->Threads(4);
BENCHMARK(BM_MallocFree)->Arg(64)->Threads(4);
BENCHMARK(BM_RValueCell);
BENCHMARK(BM_SlimLockPair);
BENCHMARK(BM_StdMutexPair);

} // namespace
