// InputCheck as the player's input script calls it every frame, against the
// engine's keyboard_check of the key behind the verb, each called the way
// compiled game code calls it (the game's own script directly, the built-in
// by its registry index) in the same run, on a game started headless with
// the Input library in its data (target within 1.5x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BestOf.h"
#include "bench/InputGame.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kCalls = 1000;
constexpr int kPasses = 101;
constexpr double kJump = 9;
constexpr double kSpace = 32;

kit::Builtin keyboard_check{"keyboard_check"};

bool Sink = false;

void Verbs()
{
    InInputGameUnit([] {
        bool held = false;
        for (int i = 0; i < kCalls; ++i) held ^= game::InputCheck(kJump).Truth();
        Sink = held;
    });
}

void Keys()
{
    InInputGameUnit([] {
        bool held = false;
        for (int i = 0; i < kCalls; ++i) held ^= keyboard_check(kSpace).Truth();
        Sink = held;
    });
}

void BM_InputCheck(benchmark::State& state)
{
    for (auto _ : state) Verbs();
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_InputCheck);

void BM_KeyboardCheck(benchmark::State& state)
{
    for (auto _ : state) Keys();
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_KeyboardCheck);

// The shortest of many passes of each, taken in turn.
void BM_InputCheckRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double verbs = 1e30;
        double keys = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            keys = std::min(keys, BestSeconds(1, Keys));
            verbs = std::min(verbs, BestSeconds(1, Verbs));
        }
        state.counters["vs_keyboard_check"] = verbs / keys;
        std::printf("InputCheck: %.2fx of keyboard_check (target 1.5x)\n", verbs / keys);
    }
}
BENCHMARK(BM_InputCheckRatio)->Iterations(1);

} // namespace
