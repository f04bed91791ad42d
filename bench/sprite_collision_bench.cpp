// Collision_SpriteSprite on the seeded random case set of the collision
// tests (rotations, scales, nine-slice, every mask shape), against the
// brute-force model of the same test that visits every pixel of both boxes'
// union. Target: at least 5x faster. Prints the ratio against the model
// measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Collision.h"
#include "tests/support/CollisionReference.h"

namespace {

namespace ref = collision_reference;

constexpr int kCases = 4000;
constexpr int kPasses = 5;

struct CaseSet {
    ref::SpritePool pool{38};
    std::vector<SpritePlacement> a, b;

    CaseSet()
    {
        std::mt19937 rng(2024);
        for (int i = 0; i < kCases; ++i) {
            a.push_back(ref::RandomPlacement(rng, pool, false));
            b.push_back(ref::RandomPlacement(rng, pool, false));
        }
    }
};

CaseSet& Cases()
{
    static CaseSet* set = [] {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        return new CaseSet();
    }();
    return *set;
}

template <typename Test>
int RunAll(Test&& test)
{
    const CaseSet& c = Cases();
    int hits = 0;
    for (int i = 0; i < kCases; ++i) hits += test(c.a[size_t(i)], c.b[size_t(i)]) ? 1 : 0;
    return hits;
}

void BM_Collision_SpriteSprite(benchmark::State& state)
{
    Cases();
    for (auto _ : state) benchmark::DoNotOptimize(RunAll(Collision_SpriteSprite));
    const double walk = BestSeconds(kPasses, [] { benchmark::DoNotOptimize(RunAll(Collision_SpriteSprite)); });
    const double model = BestSeconds(kPasses, [] { benchmark::DoNotOptimize(RunAll(ref::SpriteSprite)); });
    state.counters["speedup"] = model / walk;
    std::printf("Collision_SpriteSprite: %.2fx faster than the brute-force model over %d cases (target 5x)\n",
                model / walk, kCases);
}
BENCHMARK(BM_Collision_SpriteSprite)->Unit(benchmark::kMillisecond);

} // namespace
