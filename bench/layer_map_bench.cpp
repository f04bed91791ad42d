// The rooms' id indexes (LayerIdMap) against std::unordered_map<uint32_t,
// void*> holding the same keys: lookups that hit and miss, and churn (a live
// key chosen at random removed and the next id from the counter inserted, as
// elements come and go), at 10k and 1M keys. Targets: lookups at most 1.0x
// the standard map's CPU time, churn at most 1.5x. Each ratio is printed on
// its own line at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Platform/MemoryManager.h"
#include "bench/TimesReporter.h"

namespace {

// Element ids come from a counter, so live keys are mostly consecutive.
std::vector<int32_t> Keys(int64_t count)
{
    std::vector<int32_t> keys(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) keys[static_cast<size_t>(i)] = static_cast<int32_t>(i);
    return keys;
}

// The keys in a scattered order, so lookups do not walk memory in sequence.
std::vector<int32_t> Queries(int64_t count, int32_t offset)
{
    std::vector<int32_t> queries = Keys(count);
    std::mt19937 random(7);
    std::shuffle(queries.begin(), queries.end(), random);
    for (int32_t& q : queries) q += offset;
    return queries;
}

void* Value(int32_t key)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(key) * 16 + 16);
}

template <bool Hit>
void BM_LayerIdMapFind(benchmark::State& state)
{
    MemoryManager_Init();
    LayerIdMap map;
    for (int32_t key : Keys(state.range(0))) map.Insert(key, Value(key));
    const std::vector<int32_t> queries = Queries(state.range(0), Hit ? 0 : static_cast<int32_t>(state.range(0)));
    size_t i = 0;
    uintptr_t sum = 0;
    for (auto _ : state) {
        const LayerIdMap::Cell* cell = map.Find(queries[i]);
        sum += cell != nullptr ? reinterpret_cast<uintptr_t>(cell->value) : 1;
        if (++i == queries.size()) i = 0;
    }
    benchmark::DoNotOptimize(sum);
}

template <bool Hit>
void BM_StdMapFind(benchmark::State& state)
{
    std::unordered_map<uint32_t, void*> map;
    for (int32_t key : Keys(state.range(0))) map[static_cast<uint32_t>(key)] = Value(key);
    const std::vector<int32_t> queries = Queries(state.range(0), Hit ? 0 : static_cast<int32_t>(state.range(0)));
    size_t i = 0;
    uintptr_t sum = 0;
    for (auto _ : state) {
        const auto it = map.find(static_cast<uint32_t>(queries[i]));
        sum += it != map.end() ? reinterpret_cast<uintptr_t>(it->second) : 1;
        if (++i == queries.size()) i = 0;
    }
    benchmark::DoNotOptimize(sum);
}

// The same sequence of removals for both maps: a cheap generator picks the
// slot of the live key that goes; the next id takes its place.
struct Churn {
    std::vector<int32_t> live;
    int32_t next;
    uint32_t state = 2463534242u;

    explicit Churn(int32_t n) : live(Keys(n)), next(n) {}

    size_t Pick()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state % live.size();
    }
};

void BM_LayerIdMapChurn(benchmark::State& state)
{
    MemoryManager_Init();
    const auto n = static_cast<int32_t>(state.range(0));
    LayerIdMap map;
    for (int32_t key : Keys(n)) map.Insert(key, Value(key));
    Churn churn(n);
    for (auto _ : state) {
        const size_t slot = churn.Pick();
        map.Remove(churn.live[slot]);
        map.Insert(churn.next, Value(churn.next));
        churn.live[slot] = churn.next++;
    }
    benchmark::DoNotOptimize(map.Count());
}

void BM_StdMapChurn(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    std::unordered_map<uint32_t, void*> map;
    for (int32_t key : Keys(n)) map[static_cast<uint32_t>(key)] = Value(key);
    Churn churn(n);
    for (auto _ : state) {
        const size_t slot = churn.Pick();
        map.erase(static_cast<uint32_t>(churn.live[slot]));
        map[static_cast<uint32_t>(churn.next)] = Value(churn.next);
        churn.live[slot] = churn.next++;
    }
    benchmark::DoNotOptimize(map.size());
}

BENCHMARK(BM_LayerIdMapFind<true>)->Name("LayerIdMap/find_hit")->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdMapFind<true>)->Name("unordered_map/find_hit")->Arg(10000)->Arg(1000000);
BENCHMARK(BM_LayerIdMapFind<false>)->Name("LayerIdMap/find_miss")->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdMapFind<false>)->Name("unordered_map/find_miss")->Arg(10000)->Arg(1000000);
BENCHMARK(BM_LayerIdMapChurn)->Name("LayerIdMap/churn")->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdMapChurn)->Name("unordered_map/churn")->Arg(10000)->Arg(1000000);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter(TimesReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, time] : reporter.Times()) {
        if (name.rfind("LayerIdMap/", 0) != 0) continue;
        const double peer = reporter.Time("unordered_map/" + name.substr(11));
        if (peer > 0) std::printf("ratio %s: %.2fx of std::unordered_map (CPU time)\n", name.c_str(), time / peer);
    }
    benchmark::Shutdown();
    return 0;
}
