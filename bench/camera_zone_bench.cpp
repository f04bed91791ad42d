// The camera zones' Begin Step: 200 zones (a third each of lock, shift and
// look-at zones, the look-at ones half framing zones and half blended) with
// the player standing in none of them, against the Begin Step of 200
// direction nodes, whose inherited Begin Step only reads their `disabled`
// flag (the nearest the game has to an empty one), in the same run, on the
// sample game started headless in a playing room (target within 3x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/RunAs.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kZones = 200, kRounds = 200, kPasses = 7;
constexpr int32_t kBeginStep = 1;
kit::Var image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, lock{"lock"}, disabled{"disabled"};
kit::Builtin instance_create_layer{"instance_create_layer"}, room_goto{"room_goto"};

struct World {
    World()
    {
        folder = StartSampleGame("camera_zone_bench", LH_GAME_DATA, 10);
        CInstance* global = Object_AsInstance(GlobalObject);
        RunAs(global, "qvl_Object_camera_zone_bench_0", [] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        RunAs(global, "qvl_Object_camera_zone_bench_1", [&] {
            using namespace kit;
            // The room's player stands where no zone reaches.
            const Value kinds[] = {game::obj_cam_lock_zone, game::obj_cam_shift_zone, game::obj_cam_zone_torv};
            for (int i = 0; i < kZones; ++i) {
                const Value vars = Struct({});
                vars[image_xscale] = 4;
                vars[image_yscale] = 3;
                if (i % 3 == 2) vars[lock] = (i / 3) % 2 == 0;
                const Value z = instance_create_layer(2000 + 80 * (i % 20), 2000 + 60 * (i / 20), "Instances"_s,
                                                      kinds[i % 3], vars);
                zones.push_back(ObjectToInstance(z));
                const Value n = instance_create_layer(2000 + 80 * (i % 20), 4000 + 60 * (i / 20), "Instances"_s,
                                                      game::obj_direction_node);
                n[disabled] = false;
                nodes.push_back(ObjectToInstance(n));
            }
        });
        for (int i = 0; i < 3; ++i) MainLoop_Tick();
    }
    ~World() { std::filesystem::remove_all(folder); }

    static CInstance* ObjectToInstance(const kit::Value& v) { return FindInstanceById(v.Int()); }

    // kRounds Begin Steps of every instance of the list, dispatched as the
    // frame's Begin Step stage dispatches them. Out of line, so that a
    // profile can collect one run alone (callgrind --toggle-collect='*World::Run*').
    [[gnu::noinline]] void Run(const std::vector<CInstance*>& list)
    {
        for (int r = 0; r < kRounds; ++r) {
            for (CInstance* i : list) Instance_PerformEvent(i, i, EventKind_Step, kBeginStep);
        }
    }

    std::string folder;
    std::vector<CInstance*> zones, nodes;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_ZonesBeginStep(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Run(w.zones);
    st.SetItemsProcessed(st.iterations() * kRounds * kZones);
}
BENCHMARK(BM_ZonesBeginStep);

void BM_NodesBeginStep(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Run(w.nodes);
    st.SetItemsProcessed(st.iterations() * kRounds * kZones);
}
BENCHMARK(BM_NodesBeginStep);

// The shortest of many passes of each, taken in turn.
void BM_ZoneRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double zones = 1e30, nodes = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            zones = std::min(zones, BestSeconds(1, [&] { w.Run(w.zones); }));
            nodes = std::min(nodes, BestSeconds(1, [&] { w.Run(w.nodes); }));
        }
        st.counters["vs_empty"] = zones / nodes;
        std::printf("Begin Step of %d camera zones, the player in none: %.2fx of %d instances with an "
                    "all but empty Begin Step (target 3x)\n",
                    kZones, zones / nodes, kZones);
    }
}
BENCHMARK(BM_ZoneRatio)->Iterations(1);

} // namespace
