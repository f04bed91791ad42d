// tilemap_get_at_pixel and tilemap_set_at_pixel on a 1024 x 1024 map,
// 1M calls each through the built-in registry, against a do-nothing
// built-in of the same arity called the same way. The counter "vs_call"
// is the ratio (target 2x or less): the lookup, the two multiplies and the
// cell should cost no more than the call itself.
//
// The target run sweeps the map row by row, one call per cell, the way a
// game reads cells near its instances. A second run scatters the points over
// the whole 4 MB of cells; it is printed for reference only, since there a
// cache miss per call dominates and that measures the memory, not the
// built-in.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int32_t kSide = 1024;
constexpr int32_t kTile = 16;
constexpr int kCalls = 1000000;

void F_Nothing3(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_NUMBER;
    result.val = -1.0;
}

void F_Nothing4(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_BOOL;
    result.val = 0.0;
}

// A current room holding one 1024 x 1024 tilemap of 16-pixel tiles.
struct World {
    int32_t tilemap = -1;

    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Function_FreeAll();
        Function_Layer_Register();
        Function_Add("bench_nothing_3", F_Nothing3, 3, true);
        Function_Add("bench_nothing_4", F_Nothing4, 4, true);
        Layer_InitPools();
        auto* set = new CBackground();
        set->tile_width = kTile;
        set->tile_height = kTile;
        set->tile_count = 256;
        const int32_t tileSet = Background_Add(set, "ts_bench");
        CurrentRoom = new CRoom();
        CLayer* layer = Layer_Create(CurrentRoom, 0, "Tiles", LayerKind_Room);
        tilemap = Tilemap_Create(CurrentRoom, layer, tileSet, 0.0f, 0.0f, kSide, kSide)->m_ID;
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

enum class Walk { Sweep, Scatter };

// kCalls calls of the built-in; either walk visits every row and column.
void Calls(const char* name, bool set, Walk walk)
{
    int32_t id = -1;
    Function_Find(name, &id);
    RValue args[4] = {Number(TheWorld().tilemap), Number(0), Number(0), Number(0)};
    RValue* pointers[4] = {&args[0], &args[1], &args[2], &args[3]};
    const int argc = set ? 4 : 3;
    const int xi = set ? 2 : 1;
    RValue result{};
    result.kind = KIND_UNDEFINED;
    if (set) args[1] = Number(5);
    for (int i = 0; i < kCalls; ++i) {
        if (walk == Walk::Sweep) {
            args[xi].val = static_cast<double>((i % kSide) * kTile + kTile / 2);
            args[xi + 1].val = static_cast<double>((i / kSide % kSide) * kTile + kTile / 2);
        } else {
            args[xi].val = static_cast<double>((i * 37) % (kSide * kTile));
            args[xi + 1].val = static_cast<double>((i * 101) % (kSide * kTile));
        }
        CallBuiltin(nullptr, nullptr, &result, argc, id, pointers);
        benchmark::DoNotOptimize(result.val);
    }
}

double BestSeconds(const char* name, bool set, Walk walk)
{
    double best = 1e30;
    for (int pass = 0; pass < 5; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        Calls(name, set, walk);
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        if (d.count() < best) best = d.count();
    }
    return best;
}

void Run(benchmark::State& state, const char* name, const char* peer, bool set)
{
    TheWorld();
    for (auto _ : state) Calls(name, set, Walk::Sweep);
    const double ratio = BestSeconds(name, set, Walk::Sweep) / BestSeconds(peer, set, Walk::Sweep);
    const double scattered = BestSeconds(name, set, Walk::Scatter) / BestSeconds(peer, set, Walk::Scatter);
    state.counters["vs_call"] = ratio;
    state.counters["scattered_vs_call"] = scattered;
    std::printf("%s: %.2fx of a do-nothing built-in row by row (target 2x); %.2fx scattered\n", name, ratio,
                scattered);
}

void BM_TilemapGetAtPixel(benchmark::State& state)
{
    Run(state, "tilemap_get_at_pixel", "bench_nothing_3", false);
}
BENCHMARK(BM_TilemapGetAtPixel)->Unit(benchmark::kMillisecond);

void BM_TilemapSetAtPixel(benchmark::State& state)
{
    Run(state, "tilemap_set_at_pixel", "bench_nothing_4", true);
}
BENCHMARK(BM_TilemapSetAtPixel)->Unit(benchmark::kMillisecond);

} // namespace
