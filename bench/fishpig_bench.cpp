// The fishpig boss riding its paths: 200 bosses in their path state, spread
// over the five paths of its fight (40 on each, their starts evenly along
// it, as far apart as the paths let them be), each updated kFrames times
// (the camera steps, the facing, the speed from the player's lead, the path
// sample, the test against every triggered block's solid, the move against
// solids, the sway) beside 20 triggered blocks spread below the paths,
// against 200 plain instances that only sample the same paths at the same
// distances with path_get_x and path_get_y each frame, in the same run, on
// the sample game started headless (target within 3x).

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

constexpr int kBosses = 200, kBlocks = 20, kFrames = 50, kPasses = 3, kPaths = 5;
// The paths run from x 400 to 3700 near y 96-176; the blocks stand in a row
// below them along the same stretch, the player far ahead, so every boss
// rides at full speed. A boss starts no nearer its path's end than its ride
// and a margin, so that it is still on the path after the last update.
constexpr double kBlockRow = 320, kBlocksFrom = 400, kBlocksTo = 3700, kPlayerX = 8000, kPlayerY = 120;
constexpr double kRoomSize = 20000, kSpeed = 5, kEndMargin = 12;

kit::Var x{"x"}, y{"y"}, room_width{"room_width"}, room_height{"room_height"}, ini{"ini"}, state{"state"},
    start_path{"start_path"}, my_solid{"my_solid"}, current_path{"current_path"}, path_len{"path_len"},
    path_state{"path_state"}, dist_traveled{"dist_traveled"}, follow_path_state{"follow_path_state"};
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
            const double bx = kBlocksFrom + (kBlocksTo - kBlocksFrom) * i / (kBlocks - 1);
            const Value block = instance_create_layer(bx, kBlockRow, layer, game::obj_destructible_triggered_multiblock);
            const Value solid = instance_create_layer(bx, kBlockRow, layer, game::obj_solid);
            block[my_solid] = solid;
        }
        for (int i = 0; i < kBosses; ++i) {
            const Value b = instance_create_layer(0, 0, layer, game::obj_boss_fishpig);
            bosses.push_back(Object_AsInstance(TargetObject(b)));
            const Value s = instance_create_layer(0, 0, layer, game::obj_placeholder_216);
            samplers.push_back(Object_AsInstance(TargetObject(s)));
        }
        for (CInstance* b : bosses) {
            ScopeGuard on(b, b, &frame.frame, nullptr);
            ini();
        }
        // Boss i rides path i % 5 + 1, the bosses of one path spaced evenly
        // over the stretch of it where a whole ride fits.
        const int per_path = kBosses / kPaths;
        for (int i = 0; i < kBosses; ++i) {
            ScopeGuard on(bosses[i], bosses[i], &frame.frame, nullptr);
            path_state = i % kPaths + 1;
            start_path();
            Start s;
            s.path = current_path;
            s.length = Value(path_len).Real();
            const double room = s.length - kFrames * kSpeed - kEndMargin;
            s.from = room * (i / kPaths) / per_path;
            starts.push_back(s);
        }
    }

    // Every boss back at its start on its path, untimed: the set-up that
    // makes each ride the same ride.
    void Restart()
    {
        using namespace kit;
        StackTraceFrameGuard frame("qvl_Object_fishpig_bench_1", 1);
        for (int i = 0; i < kBosses; ++i) {
            CInstance* b = bosses[i];
            const Start& s = starts[i];
            ScopeGuard scope(b, b, &frame.frame, nullptr);
            path_state = i % kPaths + 1;
            start_path();
            dist_traveled = s.from;
            x = path_get_x(s.path, s.from / s.length);
            y = path_get_y(s.path, s.from / s.length);
        }
    }

    // The ride from there: every boss updated kFrames times.
    void Ride()
    {
        StackTraceFrameGuard frame("qvl_Object_fishpig_bench_4", 1);
        for (int f = 0; f < kFrames; ++f) {
            for (CInstance* b : bosses) {
                kit::ScopeGuard scope(b, b, &frame.frame, nullptr);
                state();
            }
        }
    }

    // The peer: the same paths sampled at the same distances, nothing else.
    void Sample()
    {
        StackTraceFrameGuard frame("qvl_Object_fishpig_bench_2", 1);
        for (int f = 1; f <= kFrames; ++f) {
            for (int i = 0; i < kBosses; ++i) {
                const Start& s = starts[i];
                const double at = (s.from + f * kSpeed) / s.length;
                kit::ScopeGuard scope(samplers[i], samplers[i], &frame.frame, nullptr);
                x = path_get_x(s.path, at);
                y = path_get_y(s.path, at);
            }
        }
    }

    // How many bosses are still in their path state: all of them after a
    // ride, or the ride measured other work.
    int StillRiding()
    {
        StackTraceFrameGuard frame("qvl_Object_fishpig_bench_3", 1);
        int riding = 0;
        for (CInstance* b : bosses) {
            kit::ScopeGuard scope(b, b, &frame.frame, nullptr);
            if (kit::Value(state) == kit::Value(follow_path_state)) ++riding;
        }
        return riding;
    }

    // Where boss i starts: its path, that path's length, the distance.
    struct Start {
        kit::Value path;
        double length = 1, from = 0;
    };

    std::string folder;
    kit::Value layer;
    std::vector<Start> starts;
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
    for (auto _ : st) {
        w.Restart();
        st.SetIterationTime(BestSeconds(1, [&] { w.Ride(); }));
    }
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
            w.Restart();
            ride = std::min(ride, BestSeconds(1, [&] { w.Ride(); }));
            sample = std::min(sample, BestSeconds(1, [&] { w.Sample(); }));
        }
        st.counters["vs_sampling"] = ride / sample;
        const int riding = w.StillRiding();
        if (riding != kBosses) {
            st.SkipWithError("a boss left its path state during the ride");
            std::printf("only %d of %d bosses still riding after the ride\n", riding, kBosses);
        }
        std::printf("%d bosses spread over %d paths riding %d updates beside %d triggered blocks: %.2fx of %d "
                    "instances only sampling the same paths (target 3x)\n",
                    kBosses, kPaths, kFrames, kBlocks, ride / sample, kBosses);
    }
}
BENCHMARK(BM_FishpigRideRatio)->Iterations(1);

} // namespace
