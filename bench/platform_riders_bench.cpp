// Moving platforms and their riders: 100 platforms sliding sideways, each
// carrying 2 players standing on it, for 600 frames (each platform's move:
// the rider query, the position, the run's step and ends, and the carry
// through the riders' own collide()), against 200 players of the same kind
// moved by collide() with the same displacements and no platform under them,
// in the same run, on the sample game started headless (target within
// 1.5x).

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

constexpr int kPlatforms = 100, kRiders = 2, kFrames = 600, kPasses = 5;
// The default run sideways: 6 tiles in 60 updates.
constexpr double kStep = 96.0 / 60;

kit::Var x{"x"}, y{"y"}, xprevious{"xprevious"}, yprevious{"yprevious"}, hspd{"hspd"}, vspd{"vspd"},
    mask_index{"mask_index"}, death_state{"death_state"}, grounded{"grounded"}, move_func{"move_func"},
    movement_axis{"movement_axis"}, distance{"distance"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"};

struct World {
    World()
    {
        folder = StartSampleGame("platform_riders_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    kit::Value Rider(const kit::Value& layer, double px, double py)
    {
        using namespace kit;
        const Value r = instance_create_layer(px, py, layer, game::obj_tumbo);
        r[mask_index] = game::spr_solid;
        // It only stands: no update of its own moves it.
        r[death_state] = integer(4);
        r[grounded] = true;
        r[hspd] = 0;
        r[vspd] = 0;
        return r;
    }

    // The platforms in a grid far from the room's own things, two players on
    // each; as many players on their own a long way below.
    void Build()
    {
        StackTraceFrameGuard frame("qvl_Object_platform_riders_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        const Value layer = layer_create(0, "platform_riders_bench"_s);
        for (int i = 0; i < kPlatforms; ++i) {
            const double px = 4000 + (i % 10) * 300.0, py = 4000 + (i / 10) * 64.0;
            const Value p = instance_create_layer(px, py, layer, game::obj_moving_platform,
                                                  Struct({{movement_axis, integer(1)}, {distance, 6}}));
            platforms.push_back(Object_AsInstance(TargetObject(p)));
            for (int k = 0; k < kRiders; ++k) {
                Rider(layer, px + 12 + 24 * k, py - 8);
                const Value alone = Rider(layer, px + 12 + 24 * k, py + 3000 - 8);
                alone_riders.push_back(Object_AsInstance(TargetObject(alone)));
            }
        }
    }

    // Each frame the engine's start-of-frame positions, then every move.
    void Platforms()
    {
        StackTraceFrameGuard frame("qvl_Object_platform_riders_bench_1", 1);
        for (int f = 0; f < kFrames; ++f) {
            for (CInstance* p : platforms) {
                kit::ScopeGuard scope(p, p, &frame.frame, nullptr);
                xprevious = x;
                yprevious = y;
                move_func();
            }
        }
    }

    void Alone()
    {
        StackTraceFrameGuard frame("qvl_Object_platform_riders_bench_2", 1);
        for (int f = 0; f < kFrames; ++f) {
            const double dx = (f / 60) % 2 == 0 ? kStep : -kStep;
            for (CInstance* r : alone_riders) {
                kit::ScopeGuard scope(r, r, &frame.frame, nullptr);
                hspd = dx;
                vspd = 0;
                game::collide(kit::undefined, kit::undefined);
                hspd = 0;
            }
        }
    }

    std::string folder;
    std::vector<CInstance*> platforms, alone_riders;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_PlatformsCarryRiders(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Platforms();
    st.SetItemsProcessed(st.iterations() * kPlatforms * kFrames);
}
BENCHMARK(BM_PlatformsCarryRiders)->Iterations(2);

void BM_RidersCollideAlone(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Alone();
    st.SetItemsProcessed(st.iterations() * kPlatforms * kRiders * kFrames);
}
BENCHMARK(BM_RidersCollideAlone)->Iterations(2);

// The shortest of several passes of each, taken in turn.
void BM_PlatformRidersRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double platforms = 1e30, alone = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            platforms = std::min(platforms, BestSeconds(1, [&] { w.Platforms(); }));
            alone = std::min(alone, BestSeconds(1, [&] { w.Alone(); }));
        }
        st.counters["vs_collide"] = platforms / alone;
        std::printf("%d platforms carrying %d riders each for %d frames: %.2fx of the same riders moved by collide() "
                    "alone (target 1.5x)\n",
                    kPlatforms, kRiders, kFrames, platforms / alone);
    }
}
BENCHMARK(BM_PlatformRidersRatio)->Iterations(1);

} // namespace
