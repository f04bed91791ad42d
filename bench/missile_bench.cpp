// Homing pigeon missiles in flight: 100 missiles fired at far points, each
// updated 600 times (the pull query against the breakable blocks and TNT
// boxes, the steering, the move, the animation and the puffs) with 50
// intact blocks in the room, away from their paths, against the same
// missiles with those blocks destroyed, in the same run, on the sample game
// started headless (target within 1.5x).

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

constexpr int kMissiles = 100, kBlocks = 50, kFrames = 600, kPasses = 3;
// The stage, inside a room widened to hold it; the blocks lie well below
// the missiles' paths, so none draws a missile.
constexpr double kLeft = 2000, kTop = 2000, kRoomSize = 20000, kBlockRow = 6000;

kit::Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, death_state{"death_state"}, visible{"visible"},
    timr{"timr"}, iindex{"iindex"}, room_width{"room_width"}, room_height{"room_height"}, ini{"ini"},
    RoomIni{"RoomIni"}, FireAtTarget{"FireAtTarget"}, main_update{"main_update"};
kit::Builtin instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    layer_create{"layer_create"};

struct World {
    World()
    {
        folder = StartSampleGame("missile_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    void Build()
    {
        StackTraceFrameGuard frame("qvl_Object_missile_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        room_width = kRoomSize;
        room_height = kRoomSize;
        layer = layer_create(0, "missile_bench"_s);
        layer_create(-100, "front_layer"_s);
        for (int i = 0; i < kMissiles; ++i) {
            const double px = kLeft + (i % 10) * 400.0, py = kTop + (i / 10) * 200.0;
            const Value m = instance_create_layer(px, py, layer, game::obj_squabber_missile);
            missiles.push_back(Object_AsInstance(TargetObject(m)));
            starts.push_back({px, py});
        }
        for (CInstance* m : missiles) {
            ScopeGuard on(m, m, &frame.frame, nullptr);
            ini();
        }
    }

    void PlaceBlocks()
    {
        StackTraceFrameGuard frame("qvl_Object_missile_bench_1", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        for (int i = 0; i < kBlocks; ++i) {
            const Value b = instance_create_layer(kLeft + (i % 25) * 160.0, kBlockRow + (i / 25) * 160.0, layer,
                                                  i % 2 == 0 ? Value(game::obj_destructible_block) : Value(game::obj_tnt));
            blocks.push_back(b);
            with(b, [] { RoomIni(); });
        }
    }

    void DestroyBlocks()
    {
        {
            StackTraceFrameGuard frame("qvl_Object_missile_bench_2", 1);
            CInstance* global = Object_AsInstance(GlobalObject);
            kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
            for (const kit::Value& b : blocks) instance_destroy(b);
            instance_destroy(game::obj_dust);
        }
        blocks.clear();
        // One frame flushes the destroyed instances out of the room.
        MainLoop_Tick();
    }

    // Every missile back at its start, alive, fired at a point far ahead.
    void Launch()
    {
        StackTraceFrameGuard frame("qvl_Object_missile_bench_3", 1);
        for (size_t i = 0; i < missiles.size(); ++i) {
            kit::ScopeGuard scope(missiles[i], missiles[i], &frame.frame, nullptr);
            x = starts[i].first;
            y = starts[i].second;
            hspd = 0;
            vspd = 0;
            timr = 0;
            iindex = 0;
            visible = true;
            death_state = kit::integer(0);
            FireAtTarget(kit::noone, starts[i].first + 8000, starts[i].second + 1);
        }
    }

    void Fly()
    {
        Launch();
        StackTraceFrameGuard frame("qvl_Object_missile_bench_4", 1);
        for (int f = 0; f < kFrames; ++f) {
            for (CInstance* m : missiles) {
                kit::ScopeGuard scope(m, m, &frame.frame, nullptr);
                main_update();
            }
        }
    }

    // The puffs a flight left, gone before the next.
    void Sweep()
    {
        {
            StackTraceFrameGuard frame("qvl_Object_missile_bench_5", 1);
            CInstance* global = Object_AsInstance(GlobalObject);
            kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
            instance_destroy(game::obj_dust);
        }
        MainLoop_Tick();
    }

    std::string folder;
    kit::Value layer;
    std::vector<CInstance*> missiles;
    std::vector<std::pair<double, double>> starts;
    std::vector<kit::Value> blocks;
};

World& TheWorld()
{
    static World world;
    return world;
}

double TimeWithBlocks(World& w)
{
    w.PlaceBlocks();
    w.Sweep();
    const double s = BestSeconds(1, [&] { w.Fly(); });
    w.DestroyBlocks();
    return s;
}

double TimeWithoutBlocks(World& w)
{
    const double s = BestSeconds(1, [&] { w.Fly(); });
    w.Sweep();
    return s;
}

void BM_MissilesAmongIntactBlocks(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(TimeWithBlocks(w));
    st.SetItemsProcessed(st.iterations() * kMissiles * kFrames);
}
BENCHMARK(BM_MissilesAmongIntactBlocks)->Iterations(2)->UseManualTime();

void BM_MissilesWithTheBlocksDestroyed(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(TimeWithoutBlocks(w));
    st.SetItemsProcessed(st.iterations() * kMissiles * kFrames);
}
BENCHMARK(BM_MissilesWithTheBlocksDestroyed)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_MissileBlocksRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double intact = 1e30, destroyed = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            intact = std::min(intact, TimeWithBlocks(w));
            destroyed = std::min(destroyed, TimeWithoutBlocks(w));
        }
        st.counters["vs_destroyed"] = intact / destroyed;
        std::printf("%d missiles flying %d updates among %d intact blocks: %.2fx of the same flights with the blocks "
                    "destroyed (target 1.5x)\n",
                    kMissiles, kFrames, kBlocks, intact / destroyed);
    }
}
BENCHMARK(BM_MissileBlocksRatio)->Iterations(1);

} // namespace
