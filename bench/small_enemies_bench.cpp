// The small enemies: 300 of the kinds in the table below, in equal numbers,
// each on a floor of its own, stepped for 600 whole frames of the game, against
// 300 crabs on the shared patrol stepped for as many frames, in the same run,
// on the sample game started headless (target within 2x). Only one of the
// two groups is active while the other is measured.
//
// The table holds every small enemy that steps on its own, with no player
// and no liquid: the jumping fish is left out (it swims only in a liquid;
// stranded on a floor it only flops), as are the bee's bucket (it removes
// itself once below the view, which a bucket placed here is from its first
// frame), the skunk's stink cloud (it ends with its one animation) and the
// chase shark (one per chase, it hangs at the view's corner and follows the
// camera rather than stepping a behaviour of its own).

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

// The kinds measured, in equal numbers; one row each.
const kit::ObjectAsset kKinds[] = {
    game::obj_rat,     game::obj_snake,  game::obj_swordfish,     game::obj_squirrel, game::obj_squirrel_ground,
    game::obj_skunk,   game::obj_hivefly, game::obj_crowly,       game::obj_ant,      game::obj_bumbler_bee,
    game::obj_moe_skeeto, game::obj_seagull,
};

constexpr int kEnemies = 300, kFrames = 600, kPasses = 1;
static_assert(kEnemies % (sizeof(kKinds) / sizeof(kKinds[0])) == 0, "the kinds in equal numbers");

kit::Var ini{"ini"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    instance_activate_object{"instance_activate_object"}, instance_deactivate_object{"instance_deactivate_object"}, instance_exists{"instance_exists"};

struct World {
    World()
    {
        // Past the boot rooms and the title room's own restart, so that what
        // is built here stays.
        folder = StartSampleGame("small_enemies_bench", LH_GAME_DATA, 120);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    // Two fields of 300 floors of three solids each, far from each other and
    // from the room; an enemy of the table on each floor of the first, a
    // crab on each of the second.
    void Build()
    {
        StackTraceFrameGuard frame("qvl_Object_small_enemies_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        const Value layer = layer_create(0, "small_enemies_bench"_s);
        constexpr int kKindCount = static_cast<int>(std::size(kKinds));
        for (int i = 0; i < kEnemies; ++i) {
            const double fx = 3000 + (i % 20) * 96.0, fy = 3000 + (i / 20) * 64.0;
            for (const double row : {0.0, 2000.0}) {
                for (int t = 0; t < 3; ++t) instance_create_layer(fx - 16 + 16 * t, fy + row + 8, layer, game::obj_solid);
            }
            const Value e = instance_create_layer(fx, fy - 8, layer, kKinds[i % kKindCount]);
            e[ini]();
            enemies.push_back(e);
            const Value c = instance_create_layer(fx, fy + 2000 - 8, layer, game::obj_crab);
            c[ini]();
            crabs.push_back(c);
        }
    }

    // Only group is active: the other group is set aside for the run.
    // Each member starts from its placement again (its ini, as a respawn
    // runs it), so that every run steps the same: the skeeto, which removes
    // itself once it has cruised off the view's left edge, stays in the run.
    void Ready(std::vector<kit::Value>& group, std::vector<kit::Value>& other)
    {
        StackTraceFrameGuard frame("qvl_Object_small_enemies_bench_1", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        for (const kit::Value& i : other) instance_deactivate_object(i);
        for (const kit::Value& i : group) instance_activate_object(i);
        for (const kit::Value& i : group) {
            if (instance_exists(i).Truth()) i[ini]();
        }
    }
    void Step()
    {
        for (int f = 0; f < kFrames; ++f) MainLoop_Tick();
    }
    void Run(std::vector<kit::Value>& group, std::vector<kit::Value>& other)
    {
        Ready(group, other);
        Step();
    }

    // How many of the group still exist: a measure of nothing would say 0.
    int Live(const std::vector<kit::Value>& group)
    {
        StackTraceFrameGuard frame("qvl_Object_small_enemies_bench_2", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        int n = 0;
        for (const kit::Value& i : group) n += instance_exists(i).Truth() ? 1 : 0;
        return n;
    }

    std::string folder;
    std::vector<kit::Value> enemies, crabs;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_SmallEnemies(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        st.PauseTiming();
        w.Ready(w.enemies, w.crabs);
        st.ResumeTiming();
        w.Step();
    }
    st.SetItemsProcessed(st.iterations() * kEnemies * kFrames);
}
BENCHMARK(BM_SmallEnemies)->Iterations(1);

void BM_PatrollingCrabs(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        st.PauseTiming();
        w.Ready(w.crabs, w.enemies);
        st.ResumeTiming();
        w.Step();
    }
    st.SetItemsProcessed(st.iterations() * kEnemies * kFrames);
}
BENCHMARK(BM_PatrollingCrabs)->Iterations(1);

// The shortest of a few passes of each, taken in turn.
void BM_SmallEnemiesRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double enemies = 1e30, crabs = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            w.Ready(w.enemies, w.crabs);
            enemies = std::min(enemies, BestSeconds(1, [&] { w.Step(); }));
            w.Ready(w.crabs, w.enemies);
            crabs = std::min(crabs, BestSeconds(1, [&] { w.Step(); }));
        }
        st.counters["vs_crabs"] = enemies / crabs;
        w.Run(w.enemies, w.crabs);
        const int live_enemies = w.Live(w.enemies);
        w.Run(w.crabs, w.enemies);
        const int live_crabs = w.Live(w.crabs);
        if (live_enemies != kEnemies || live_crabs != kEnemies) {
            std::fprintf(stderr, "the measured groups did not last: %d enemies and %d crabs of %d\n", live_enemies,
                         live_crabs, kEnemies);
            std::exit(1);
        }
        std::printf("%d small enemies of %zu kinds over %d frames: %.2fx of %d crabs on the patrol (target 2x)\n",
                    kEnemies, std::size(kKinds), kFrames, enemies / crabs, kEnemies);
    }
}
BENCHMARK(BM_SmallEnemiesRatio)->Iterations(1);

} // namespace
