// Shrewy boulders through their whole fall: 200 boulders on a floor row,
// each updated 150 times from the top of its warning (the shake and the
// flicker), through its fall (a fresh hitbox every falling frame) to its
// rest (the bounce, the spin and the countdown), against 200 crabs
// patrolling the same floor for as many updates, in the same room and the
// same run, on the sample game started headless (target within 3x).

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

constexpr int kCount = 200, kFrames = 150, kPasses = 3;
// Each actor has a lane of its own, 64 pixels wide, on a floor whose top is
// kFloor; the boulders drop from kDrop, 64 pixels above it.
constexpr double kLeft = 2000, kLane = 64, kFloor = 3000, kDrop = kFloor - 64, kRoomSize = 20000;

kit::Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, death_state{"death_state"}, xstart{"xstart"},
    ystart{"ystart"}, state{"state"}, start_state{"start_state"}, spawn_timer{"spawn_timer"},
    bounced{"bounced"}, dying_time{"dying_time"}, ialpha_mod{"ialpha_mod"}, iangle{"iangle"},
    still_in_spawn_collision{"still_in_spawn_collision"}, ignore_owp{"ignore_owp"}, room_width{"room_width"},
    room_height{"room_height"}, ini{"ini"}, main_update{"main_update"}, image_xscale{"image_xscale"};
kit::Builtin instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    layer_create{"layer_create"};

struct World {
    World()
    {
        folder = StartSampleGame("shrewy_boulder_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    void Build()
    {
        StackTraceFrameGuard frame("qvl_Object_shrewy_boulder_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        room_width = kRoomSize;
        room_height = kRoomSize;
        layer = layer_create(0, "shrewy_boulder_bench"_s);
        // One floor under every lane (16-pixel solids, scaled along).
        const Value floor_solid = instance_create_layer(kLeft + kCount * kLane, kFloor + 8, layer, game::obj_solid);
        with(floor_solid, [] { image_xscale = kCount * kLane * 2 / 16 + 4; });
        for (int i = 0; i < kCount; ++i) {
            const double lane = kLeft + i * kLane;
            const Value b = instance_create_layer(lane, kDrop, layer, game::obj_boss_shrewy_boulder);
            boulders.push_back(Object_AsInstance(TargetObject(b)));
            const Value c = instance_create_layer(lane + kCount * kLane + 32, kFloor - 12, layer, game::obj_crab);
            crabs.push_back(Object_AsInstance(TargetObject(c)));
        }
        for (CInstance* i : boulders) {
            ScopeGuard on(i, i, &frame.frame, nullptr);
            ini();
        }
        for (CInstance* i : crabs) {
            ScopeGuard on(i, i, &frame.frame, nullptr);
            ini();
        }
    }

    // Every boulder back at the top of its warning, alive and out of any
    // solid it began in.
    void ResetBoulders()
    {
        StackTraceFrameGuard frame("qvl_Object_shrewy_boulder_bench_1", 1);
        for (size_t i = 0; i < boulders.size(); ++i) {
            kit::ScopeGuard scope(boulders[i], boulders[i], &frame.frame, nullptr);
            x = kLeft + i * kLane;
            y = kDrop;
            xstart = x;
            ystart = y;
            hspd = 0;
            vspd = 0;
            iangle = 0;
            spawn_timer = 0;
            ialpha_mod = 0;
            bounced = false;
            ignore_owp = false;
            dying_time = 120;
            still_in_spawn_collision = false;
            death_state = kit::integer(0);
            state = kit::Value(start_state);
        }
    }

    void Run(const std::vector<CInstance*>& actors)
    {
        StackTraceFrameGuard frame("qvl_Object_shrewy_boulder_bench_2", 1);
        for (int f = 0; f < kFrames; ++f) {
            for (CInstance* a : actors) {
                kit::ScopeGuard scope(a, a, &frame.frame, nullptr);
                main_update();
            }
        }
    }

    // The hitboxes, loose rocks and debris a pass left, gone before the next.
    void Sweep()
    {
        {
            StackTraceFrameGuard frame("qvl_Object_shrewy_boulder_bench_3", 1);
            CInstance* global = Object_AsInstance(GlobalObject);
            kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
            instance_destroy(game::obj_object_173);
            instance_destroy(game::obj_dust);
        }
        MainLoop_Tick();
    }

    std::string folder;
    kit::Value layer;
    std::vector<CInstance*> boulders, crabs;
};

World& TheWorld()
{
    static World world;
    return world;
}

double TimeBoulders(World& w)
{
    w.ResetBoulders();
    const double s = BestSeconds(1, [&] { w.Run(w.boulders); });
    w.Sweep();
    return s;
}

double TimeCrabs(World& w)
{
    const double s = BestSeconds(1, [&] { w.Run(w.crabs); });
    w.Sweep();
    return s;
}

void BM_BouldersWarnFallAndRest(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(TimeBoulders(w));
    st.SetItemsProcessed(st.iterations() * kCount * kFrames);
}
BENCHMARK(BM_BouldersWarnFallAndRest)->Iterations(2)->UseManualTime();

void BM_CrabsPatrol(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(TimeCrabs(w));
    st.SetItemsProcessed(st.iterations() * kCount * kFrames);
}
BENCHMARK(BM_CrabsPatrol)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_BoulderCrabRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double rocks = 1e30, crabs = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            rocks = std::min(rocks, TimeBoulders(w));
            crabs = std::min(crabs, TimeCrabs(w));
        }
        st.counters["vs_crabs"] = rocks / crabs;
        std::printf("%d shrewy boulders warning, falling and resting over %d updates: %.2fx of %d crabs patrolling "
                    "as long (target 3x)\n",
                    kCount, kFrames, rocks / crabs, kCount);
    }
}
BENCHMARK(BM_BoulderCrabRatio)->Iterations(1);

} // namespace
