// The finish line's culling: 3,000 onions and 1,000 destructible blocks in
// two far-apart halves, the view moved from one to the other between scans,
// so each scan deactivates one half and wakes the other (cull_tick), against
// a `with` walk reading x, y and layer of all of them, in the same run, on
// the sample game started headless (target within 3x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kOnions = 3000, kBlocks = 1000, kScans = 10, kPasses = 3;
// The two halves' left edges and the view over each: a 320 x 180 view keeps
// a rectangle 1,280 pixels wide, which holds one half and not the other.
constexpr double kHalfA = 0, kHalfB = 4000, kViewW = 320, kViewH = 180;

kit::Var x{"x"}, y{"y"}, layer_v{"layer"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"},
    cull_t{"cull_t"}, cull_tick{"cull_tick"}, cull_all{"cull_all"}, cull{"cull"}, death_state{"death_state"},
    room_width{"room_width"}, room_height{"room_height"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    instance_find{"instance_find"}, array_length{"array_length"};

struct World {
    World()
    {
        folder = StartSampleGame("race_cull_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    template <class Body>
    void OnGlobal(const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_race_cull_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        body();
    }

    void Build()
    {
        OnGlobal([&] {
            using namespace kit;
            room_width = 10000;
            room_height = 4000;
            const Value layer = layer_create(0, "race_cull_bench"_s);
            // Each half: 1,500 onions and 500 blocks in rows 16 pixels apart,
            // 640 pixels wide, from y 100 to 708.
            for (int i = 0; i < kOnions + kBlocks; ++i) {
                const bool onion = i < kOnions;
                const int k = onion ? i : i - kOnions;
                const double left = (k % 2 == 0) ? kHalfA : kHalfB;
                const double px = left + ((k / 2) % 40) * 16.0, py = 100 + ((k / 2) / 40) * 16.0 + (onion ? 0 : 8);
                instance_create_layer(px, py, layer, onion ? Value(game::obj_onion) : Value(game::obj_destructible_block));
            }
            finish = instance_create_layer(kHalfA, 0, layer, game::obj_race_finish);
            const Value player = instance_create_layer(kHalfA, 0, layer, game::obj_tumbo);
            player[death_state] = 0;
        });
    }

    void View(double left)
    {
        OnGlobal([&] {
            const kit::Value manager = kit::Value(game::QV);
            manager[cam_x] = left;
            manager[cam_y] = 300;
            manager[cam_w] = kViewW;
            manager[cam_h] = kViewH;
        });
    }

    // Scans in turn over each half: one half culled, the other woken.
    void Cull()
    {
        for (int s = 0; s < kScans; ++s) {
            View(s % 2 == 0 ? kHalfA : kHalfB);
            OnGlobal([&] {
                finish[cull_t] = 0;
                finish[cull_tick]();
            });
        }
        OnGlobal([&] { finish[cull_all](); });
    }

    // How many pieces one scan over the first half's view culls: the
    // other half, when the scan runs as it should.
    int CulledByOneScan()
    {
        int n = 0;
        View(kHalfA);
        OnGlobal([&] {
            finish[cull_t] = 0;
            finish[cull_tick]();
            n = array_length(finish[cull]).Int();
            finish[cull_all]();
        });
        return n;
    }

    // The peer: a walk over every piece reading its position and layer, as
    // many times as there are scans.
    void Walk()
    {
        OnGlobal([&] {
            double sum = 0;
            for (int s = 0; s < kScans; ++s) {
                kit::with(game::obj_onion, [&] { sum += kit::Value(x).Real() + kit::Value(y).Real() + kit::Value(layer_v).Real(); });
                kit::with(game::obj_destructible_block,
                          [&] { sum += kit::Value(x).Real() + kit::Value(y).Real() + kit::Value(layer_v).Real(); });
            }
            benchmark::DoNotOptimize(sum);
        });
    }

    std::string folder;
    kit::Value finish;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_CullTick(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Cull(); }));
    st.SetItemsProcessed(st.iterations() * kScans * (kOnions + kBlocks));
}
BENCHMARK(BM_CullTick)->Iterations(3)->UseManualTime();

void BM_WithWalk(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Walk(); }));
    st.SetItemsProcessed(st.iterations() * kScans * (kOnions + kBlocks));
}
BENCHMARK(BM_WithWalk)->Iterations(3)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_CullTickRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double culling = 1e30, walk = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            culling = std::min(culling, BestSeconds(1, [&] { w.Cull(); }));
            walk = std::min(walk, BestSeconds(1, [&] { w.Walk(); }));
        }
        st.counters["vs_with_walk"] = culling / walk;
        std::printf("one scan culls %d of the %d pieces\n", w.CulledByOneScan(), kOnions + kBlocks);
        std::printf("cull_tick over %d onions and %d destructible blocks, culling and waking in turn: %.2fx of a with "
                    "walk reading x, y and layer of them (target 3x)\n",
                    kOnions, kBlocks, culling / walk);
    }
}
BENCHMARK(BM_CullTickRatio)->Iterations(1);

} // namespace
