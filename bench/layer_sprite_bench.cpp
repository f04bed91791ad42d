// layer_sprite_x and layer_sprite_get_x on a room of 10,000 sprite elements,
// 1M calls each through the built-in registry, against a do-nothing built-in
// of the same arity called the same way, on the same id every call (target
// 1.5x or less) and on random ids (target 2.5x or less): the accessor adds
// one lookup in the room's element index and one load or store in the
// element's position block to the call. With random ids 10,000 records
// (about 1.5 MB) are far beyond the nearest caches, so that case measures
// mostly how few lines the lookup touches: one index entry and one line of
// the dense position blocks, none of the record. The times a call are
// printed beside the ratio, so a slow peer shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kElements = 10000;
constexpr int kCalls = 1000000;

void F_Nothing(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_NUMBER;
    result.val = -1.0;
}

struct World {
    std::vector<int32_t> ids;

    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Function_FreeAll();
        Function_Layer_Register();
        Function_Add("bench_nothing_1", F_Nothing, 1, true);
        Function_Add("bench_nothing_2", F_Nothing, 2, true);
        Layer_InitPools();
        CurrentRoom = new CRoom();
        CLayer* layer = Layer_Create(CurrentRoom, 0, "Sprites", LayerKind_Room);
        for (int i = 0; i < kElements; ++i) {
            CLayerSpriteElement* e = Layer_NewSpriteElement();
            ids.push_back(Layer_AddElement(CurrentRoom, layer, e, false));
        }
    }
};

const World& TheWorld()
{
    static const World world;
    return world;
}

RValue Number(double d)
{
    RValue v{};
    v.kind = KIND_NUMBER;
    v.val = d;
    return v;
}

void Calls(const char* name, int argc, bool random)
{
    int32_t id = -1;
    Function_Find(name, &id);
    const World& world = TheWorld();
    RValue args[2] = {Number(world.ids[kElements / 2]), Number(1)};
    RValue* pointers[2] = {&args[0], &args[1]};
    RValue result{};
    result.kind = KIND_UNDEFINED;
    // Random picks come from a generator in the loop rather than from a
    // list made up front: a list of a million ids would stream 4 MB through
    // the caches on every pass and push the elements out of them, which
    // measures the harness, not the lookup.
    uint64_t state = 7;
    for (int i = 0; i < kCalls; ++i) {
        if (random) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            args[0].val = world.ids[(state >> 33) % kElements];
        }
        args[1].val = static_cast<double>(i & 1023);
        CallBuiltin(nullptr, nullptr, &result, argc, id, pointers);
        benchmark::DoNotOptimize(result.val);
    }
}

void Run(benchmark::State& state, const char* name, int argc, bool random, double target)
{
    TheWorld();
    for (auto _ : state) Calls(name, argc, random);
    const char* peer = argc == 2 ? "bench_nothing_2" : "bench_nothing_1";
    // The two sides take turns, so a change in the machine's load between
    // them cannot favour either; each keeps its best pass.
    double best = 1e30;
    double bestPeer = 1e30;
    for (int pass = 0; pass < 7; ++pass) {
        best = std::min(best, BestSeconds(1, [&] { Calls(name, argc, random); }));
        bestPeer = std::min(bestPeer, BestSeconds(1, [&] { Calls(peer, argc, random); }));
    }
    const double ratio = best / bestPeer;
    state.counters["vs_call"] = ratio;
    std::printf("%s (%s id): %.2fx of a do-nothing built-in (target %.1fx; %.1f ns a call, the do-nothing %.1f ns)\n",
                name, random ? "random" : "one", ratio, target, best * 1e9 / kCalls, bestPeer * 1e9 / kCalls);
}

void BM_SpriteXOneId(benchmark::State& state)
{
    Run(state, "layer_sprite_x", 2, false, 1.5);
}
BENCHMARK(BM_SpriteXOneId)->Unit(benchmark::kMillisecond);

void BM_SpriteGetXOneId(benchmark::State& state)
{
    Run(state, "layer_sprite_get_x", 1, false, 1.5);
}
BENCHMARK(BM_SpriteGetXOneId)->Unit(benchmark::kMillisecond);

void BM_SpriteXRandomIds(benchmark::State& state)
{
    Run(state, "layer_sprite_x", 2, true, 2.5);
}
BENCHMARK(BM_SpriteXRandomIds)->Unit(benchmark::kMillisecond);

void BM_SpriteGetXRandomIds(benchmark::State& state)
{
    Run(state, "layer_sprite_get_x", 1, true, 2.5);
}
BENCHMARK(BM_SpriteGetXRandomIds)->Unit(benchmark::kMillisecond);

} // namespace
