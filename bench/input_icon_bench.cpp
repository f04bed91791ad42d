// InputIconGet for the game's ten verbs, as prompts and menus ask for them
// every frame, against InputBindingGet of the same ten (the lookup it makes
// first), in the same run on a game started headless with the Input library
// in its data (target within 2x). Also how much the heap grew over the icon
// lookups: they allocate nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BestOf.h"
#include "bench/InputGame.h"
#include "engine/Platform/MemoryManager.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kRounds = 100;
constexpr int kVerbs = 10;
constexpr int kPasses = 101;

uint64_t Sink = 0;

void Icons()
{
    InInputGameUnit([] {
        uint64_t seen = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int verb = 0; verb < kVerbs; ++verb) seen += game::InputIconGet(verb).Kind();
        }
        Sink += seen;
    });
}

void Bindings()
{
    InInputGameUnit([] {
        uint64_t seen = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int verb = 0; verb < kVerbs; ++verb) seen += game::InputBindingGet(false, verb).Kind();
        }
        Sink += seen;
    });
}

void BM_InputIconGet(benchmark::State& state)
{
    for (auto _ : state) Icons();
    state.SetItemsProcessed(state.iterations() * kRounds * kVerbs);
}
BENCHMARK(BM_InputIconGet);

void BM_InputBindingGet(benchmark::State& state)
{
    for (auto _ : state) Bindings();
    state.SetItemsProcessed(state.iterations() * kRounds * kVerbs);
}
BENCHMARK(BM_InputBindingGet);

// The shortest of many passes of each, taken in turn.
void BM_InputIconGetRatio(benchmark::State& state)
{
    for (auto _ : state) {
        Icons();
        const uint64_t before = MemoryManager_HeapBytesInUse();
        Icons();
        const int64_t grown = static_cast<int64_t>(MemoryManager_HeapBytesInUse()) - static_cast<int64_t>(before);
        double icons = 1e30;
        double bindings = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            bindings = std::min(bindings, BestSeconds(1, Bindings));
            icons = std::min(icons, BestSeconds(1, Icons));
        }
        state.counters["vs_binding_get"] = icons / bindings;
        state.counters["heap_bytes_grown"] = static_cast<double>(grown);
        std::printf("InputIconGet: %.2fx of InputBindingGet (target 2x), heap grown by %lld bytes over %d lookups\n",
                    icons / bindings, static_cast<long long>(grown), kRounds * kVerbs);
    }
}
BENCHMARK(BM_InputIconGetRatio)->Iterations(1);

} // namespace
