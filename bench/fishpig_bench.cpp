// The fishpig boss riding its first path: 200 bosses in their path state,
// each updated 100 times (the camera steps, the facing, the speed from the
// player's lead, the path sample, the test against every triggered block's
// solid, the move against solids, the sway) beside 20 triggered blocks off
// the path, against 200 plain instances that only sample the same path with
// path_get_x and path_get_y each frame, in the same run, on the sample game
// started headless (target within 3x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kBosses = 200, kBlocks = 20, kFrames = 100, kPasses = 3;
// Path 1 runs from x 400 to 1000 near y 100-130; the blocks stand far
// below it, the player far ahead, so every boss rides at full speed.
constexpr double kBlockRow = 3000, kPlayerX = 8000, kPlayerY = 120, kRoomSize = 20000;
constexpr double kSpeed = 5;

kit::Var x{"x"}, y{"y"}, room_width{"room_width"}, room_height{"room_height"}, ini{"ini"}, state{"state"},
    start_path{"start_path"}, my_solid{"my_solid"}, current_path{"current_path"}, path_len{"path_len"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    path_get_x{"path_get_x"}, path_get_y{"path_get_y"};

struct World {
    World()
    {
        folder = StartSampleGame("fishpig_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    void Build()
    {
        StackTraceFrameGuard frame("qvl_Object_fishpig_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        room_width = kRoomSize;
        room_height = kRoomSize;
        layer = layer_create(0, "fishpig_bench"_s);
        layer_create(-100, "front_layer"_s);
        instance_create_layer(kPlayerX, kPlayerY, layer, game::obj_tumbo);
        for (int i = 0; i < kBlocks; ++i) {
            const double bx = 300 + i * 40.0;
            const Value block = instance_create_layer(bx, kBlockRow, layer, game::obj_destructible_triggered_multiblock);
            const Value solid = instance_create_layer(bx, kBlockRow, layer, game::obj_solid);
            block[my_solid] = solid;
        }
        for (int i = 0; i < kBosses; ++i) {
            const Value b = instance_create_layer(0, 0, layer, game::obj_boss_fishpig);
            bosses.push_back(Object_AsInstance(TargetObject(b)));
            const Value s = instance_create_layer(0, 0, layer, game::obj_object_240);
            samplers.push_back(Object_AsInstance(TargetObject(s)));
        }
        for (CInstance* b : bosses) {
            ScopeGuard on(b, b, &frame.frame, nullptr);
            ini();
        }
        {
            ScopeGuard on(bosses[0], bosses[0], &frame.frame, nullptr);
            path = current_path;
            length = Value(path_len).Real();
        }
    }

    // Every boss back at the first point of path 1, riding it.
    void Ride()
    {
        StackTraceFrameGuard frame("qvl_Object_fishpig_bench_1", 1);
        for (CInstance* b : bosses) {
            kit::ScopeGuard scope(b, b, &frame.frame, nullptr);
            start_path();
        }
        for (int f = 0; f < kFrames; ++f) {
            for (CInstance* b : bosses) {
                kit::ScopeGuard scope(b, b, &frame.frame, nullptr);
                state();
            }
        }
    }

    // The peer: the same path sampled at the same distances, nothing else.
    void Sample()
    {
        StackTraceFrameGuard frame("qvl_Object_fishpig_bench_2", 1);
        for (int f = 1; f <= kFrames; ++f) {
            const double at = f * kSpeed / length;
            for (CInstance* s : samplers) {
                kit::ScopeGuard scope(s, s, &frame.frame, nullptr);
                x = path_get_x(path, at);
                y = path_get_y(path, at);
            }
        }
    }

    std::string folder;
    kit::Value layer, path;
    double length = 1;
    std::vector<CInstance*> bosses, samplers;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_BossesRidingBesideBlocks(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Ride(); }));
    st.SetItemsProcessed(st.iterations() * kBosses * kFrames);
}
BENCHMARK(BM_BossesRidingBesideBlocks)->Iterations(2)->UseManualTime();

void BM_InstancesSamplingThePath(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Sample(); }));
    st.SetItemsProcessed(st.iterations() * kBosses * kFrames);
}
BENCHMARK(BM_InstancesSamplingThePath)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_FishpigRideRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double ride = 1e30, sample = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            ride = std::min(ride, BestSeconds(1, [&] { w.Ride(); }));
            sample = std::min(sample, BestSeconds(1, [&] { w.Sample(); }));
        }
        st.counters["vs_sampling"] = ride / sample;
        std::printf("%d bosses riding %d updates beside %d triggered blocks: %.2fx of %d instances only sampling the "
                    "same path (target 3x)\n",
                    kBosses, kFrames, kBlocks, ride / sample, kBosses);
    }
}
BENCHMARK(BM_FishpigRideRatio)->Iterations(1);

} // namespace
