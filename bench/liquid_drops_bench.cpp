// Liquid drops in flight: 1,000 water drops, each stepped 120 times by its
// Begin Step (age, fall, shrink, three collision queries against the solid
// object and the slime pool, the move), against 1,000 plain instances of
// the same mask whose step makes one collision query against the solid
// object and moves, in the same run, on the sample game started headless
// (target within 3x).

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

constexpr int kDrops = 1000, kSolids = 200, kSteps = 120, kPasses = 7;
// The stage, inside a room widened to hold it: the drops fall in a grid
// far above a floor of solids, which they never reach in 120 steps.
constexpr double kLeft = 2000, kTop = 2000, kRoomSize = 20000, kFloor = 6000;
// Drops this large live the whole 120 steps.
constexpr double kScaling = 20;

kit::Var x{"x"}, y{"y"}, vspd{"vspd"}, room_width{"room_width"}, room_height{"room_height"},
    scaling_f{"scaling_f"}, SetScale{"SetScale"}, fhspd{"fhspd"}, fvspd{"fvspd"}, fdamping{"fdamping"};
kit::Builtin instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    instance_place{"instance_place"}, layer_create{"layer_create"};

struct World {
    World()
    {
        folder = StartSampleGame("liquid_drops_bench", LH_GAME_DATA, 10);
        StackTraceFrameGuard frame("qvl_Object_liquid_drops_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        room_width = kRoomSize;
        room_height = kRoomSize;
        layer = layer_create(0, "liquid_drops_bench"_s);
        for (int i = 0; i < kSolids; ++i) {
            instance_create_layer(kLeft + i * 16.0, kFloor, layer, game::obj_solid);
        }
    }
    ~World() { std::filesystem::remove_all(folder); }

    // kDrops fresh drops in a grid, flung a little sideways.
    void Make()
    {
        StackTraceFrameGuard frame("qvl_Object_liquid_drops_bench_1", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        for (int i = 0; i < kDrops; ++i) {
            const Value d = instance_create_layer(kLeft + (i % 50) * 40.0, kTop + (i / 50) * 40.0, layer,
                                                  game::obj_water_node, Struct({{scaling_f, kScaling}}));
            CInstance* inst = Object_AsInstance(TargetObject(d));
            ScopeGuard on(inst, inst, &frame.frame, nullptr);
            SetScale(1);
            fhspd = 1;
            fvspd = -1;
            fdamping = 0.99;
            drops.push_back(inst);
        }
    }

    void Clear()
    {
        {
            StackTraceFrameGuard frame("qvl_Object_liquid_drops_bench_2", 1);
            CInstance* global = Object_AsInstance(GlobalObject);
            kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
            instance_destroy(game::obj_water_node);
        }
        drops.clear();
        // One frame flushes the destroyed instances out of the room.
        MainLoop_Tick();
    }

    void StepDrops()
    {
        StackTraceFrameGuard frame("qvl_Object_liquid_drops_bench_3", 1);
        for (int s = 0; s < kSteps; ++s) {
            for (CInstance* d : drops) {
                kit::ScopeGuard scope(d, d, &frame.frame, nullptr);
                game::Object_obj_water_node_Step_1();
            }
        }
    }

    // The peer's step: one query against the solid object, then the move.
    void StepPlain()
    {
        StackTraceFrameGuard frame("qvl_Object_liquid_drops_bench_4", 1);
        using namespace kit;
        const Value solid = game::obj_solid;
        for (int s = 0; s < kSteps; ++s) {
            for (CInstance* d : drops) {
                ScopeGuard scope(d, d, &frame.frame, nullptr);
                if (instance_place(x, Value(y) + 1, solid) != Value(noone)) vspd = 0;
                y += 1;
            }
        }
    }

    std::string folder;
    kit::Value layer;
    std::vector<CInstance*> drops;
};

World& TheWorld()
{
    static World world;
    return world;
}

double TimeDrops(World& w)
{
    w.Make();
    const double s = BestSeconds(1, [&] { w.StepDrops(); });
    w.Clear();
    return s;
}

double TimePlain(World& w)
{
    w.Make();
    const double s = BestSeconds(1, [&] { w.StepPlain(); });
    w.Clear();
    return s;
}

void BM_WaterDrops(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(TimeDrops(w));
    st.SetItemsProcessed(st.iterations() * kDrops * kSteps);
}
BENCHMARK(BM_WaterDrops)->Iterations(2)->UseManualTime();

void BM_PlainInstances(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(TimePlain(w));
    st.SetItemsProcessed(st.iterations() * kDrops * kSteps);
}
BENCHMARK(BM_PlainInstances)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_LiquidDropsRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double drops = 1e30, plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            drops = std::min(drops, TimeDrops(w));
            plain = std::min(plain, TimePlain(w));
        }
        st.counters["vs_plain"] = drops / plain;
        std::printf("%d water drops stepped %d times: %.2fx of %d plain instances making one query and a move "
                    "(target 3x)\n",
                    kDrops, kSteps, drops / plain, kDrops);
    }
}
BENCHMARK(BM_LiquidDropsRatio)->Iterations(1);

} // namespace
