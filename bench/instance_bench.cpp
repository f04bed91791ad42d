// Instance churn and lookups. Making 1,000 instances of one object, finding
// each by id, detaching and freeing them costs the same beside 100,000 live
// instances as beside 1,000 when every step is constant time (target within
// 2x: cache misses may cost that much, a walk over the lists ~100x); and
// FindInstanceById at 100,000 instances against std::unordered_map
// (target 1.2x). Each prints its ratio against the peer measured here.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int32_t kObject = 1;
constexpr int kChurn = 1000;

int32_t NextId = 100000;

struct World {
    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Object_Add(kObject, "obj_bench");
    }
};

void EnsureWorld()
{
    static const World world;
}

// Live instances of the object, listed and in the id map.
std::vector<CInstance*> MakeLive(int count)
{
    std::vector<CInstance*> live;
    live.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* instance = new CInstance(0, 0, NextId++, kObject, false);
        InstanceMap_Add(instance);
        live.push_back(instance);
    }
    return live;
}

void FreeAll(std::vector<CInstance*>& live)
{
    for (CInstance* instance : live) delete instance;
    live.clear();
}

// One round: make kChurn instances, find each by id, detach and free them,
// the oldest first (the far end of the object's list from the newest).
void Churn()
{
    CInstance* made[kChurn];
    for (int i = 0; i < kChurn; ++i) {
        made[i] = new CInstance(0, 0, NextId++, kObject, false);
        InstanceMap_Add(made[i]);
    }
    for (int i = 0; i < kChurn; ++i) benchmark::DoNotOptimize(FindInstanceById(made[i]->m_ID));
    for (int i = 0; i < kChurn; ++i) {
        made[i]->Detach();
        delete made[i];
    }
}

double ChurnSeconds(int liveCount)
{
    std::vector<CInstance*> live = MakeLive(liveCount);
    double best = 1e30;
    for (int pass = 0; pass < 7; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        Churn();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        if (d.count() < best) best = d.count();
    }
    FreeAll(live);
    return best;
}

void BM_ChurnBeside(benchmark::State& state)
{
    EnsureWorld();
    std::vector<CInstance*> live = MakeLive(static_cast<int>(state.range(0)));
    for (auto _ : state) Churn();
    FreeAll(live);
    if (state.range(0) == 100000) {
        const double ratio = ChurnSeconds(100000) / ChurnSeconds(1000);
        state.counters["vs_1k"] = ratio;
        std::printf("churn beside 100k live: %.2fx of beside 1k (target 2x)\n", ratio);
    }
}
BENCHMARK(BM_ChurnBeside)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FindById(benchmark::State& state)
{
    EnsureWorld();
    std::vector<CInstance*> live = MakeLive(100000);
    std::unordered_map<int32_t, CInstance*> peer;
    for (CInstance* instance : live) peer.emplace(instance->m_ID, instance);
    std::vector<int32_t> ids;
    for (size_t i = 0; i < live.size(); ++i) ids.push_back(live[(i * 7919) % live.size()]->m_ID);

    const auto time = [&](auto find) {
        double best = 1e30;
        for (int pass = 0; pass < 7; ++pass) {
            const auto start = std::chrono::steady_clock::now();
            for (int32_t id : ids) benchmark::DoNotOptimize(find(id));
            const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
            if (d.count() < best) best = d.count();
        }
        return best;
    };
    for (auto _ : state) {
        for (int32_t id : ids) benchmark::DoNotOptimize(FindInstanceById(id));
    }
    const double ours = time([](int32_t id) { return FindInstanceById(id); });
    const double theirs = time([&](int32_t id) { return peer.find(id)->second; });
    state.counters["vs_unordered_map"] = ours / theirs;
    std::printf("FindInstanceById at 100k: %.2fx of std::unordered_map (target 1.2x)\n", ours / theirs);
    FreeAll(live);
}
BENCHMARK(BM_FindById)->Unit(benchmark::kMillisecond);

} // namespace
