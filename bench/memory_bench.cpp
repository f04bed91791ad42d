// Pool allocation against the C run-time heap, for the sizes the pools serve.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "bench/memory_bench";

// One allocation and its free, at a steady state (the pool has a block).
void BM_PoolAllocFree(benchmark::State& state)
{
    MemoryManager_Init();
    const auto size = static_cast<uint64_t>(state.range(0));
    MemoryManager_Free(MemoryManager_Alloc(size, kTag, __LINE__, false));
    for (auto _ : state) {
        void* p = MemoryManager_Alloc(size, kTag, __LINE__, false);
        benchmark::DoNotOptimize(p);
        MemoryManager_Free(p);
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

void BM_PoolBatch(benchmark::State& state)
{
    MemoryManager_Init();
    const auto size = static_cast<uint64_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) {
        for (void*& p : blocks) p = MemoryManager_Alloc(size, kTag, __LINE__, false);
        for (void* p : blocks) MemoryManager_Free(p);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_MallocBatch(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) {
        for (void*& p : blocks) p = std::malloc(size);
        for (void* p : blocks) std::free(p);
    }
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

} // namespace
