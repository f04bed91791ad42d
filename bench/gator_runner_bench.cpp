// The master gator's Begin Step as an update runner: 1,000 updating
// instances, each with five no-op components in each of its always,
// pre-update, main, forced-movement and post-movement phases, have their
// phases handed over by the gator's runner and then run from the game
// manager's lists, against the same instances under the root update
// object's own Begin Step, in the same run, on the sample game started
// headless (target within 1.2x).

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
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kInstances = 1000, kComponents = 5, kFrames = 60, kPasses = 3;

kit::Var NoOpFunction{"NoOpFunction"}, AddToAlwaysUpdateEvents{"AddToAlwaysUpdateEvents"},
    AddToPreUpdateEvents{"AddToPreUpdateEvents"}, AddToUpdateEvents{"AddToUpdateEvents"},
    AddToForcedMovementEvents{"AddToForcedMovementEvents"}, AddToMovementFinishedEvents{"AddToMovementFinishedEvents"},
    ignore_cull_test{"ignore_cull_test"}, always_update_cbs{"always_update_cbs"},
    premain_update_cbs{"premain_update_cbs"}, main_update_cbs{"main_update_cbs"},
    movement_update_cbs{"movement_update_cbs"}, forced_movement_update_cbs{"forced_movement_update_cbs"},
    post_move_update_cbs{"post_move_update_cbs"}, layer{"layer"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    array_resize{"array_resize"};

// The empty component every phase holds five of.
const kit::Script& NoOpFn = game::anon_40_1_40_qvl_Object_ENEMY_Create_0;

struct World {
    World()
    {
        folder = StartSampleGame("gator_runner_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    void Build()
    {
        StackTraceFrameGuard frame("qvl_Object_gator_runner_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        const Value on = layer_create(0, "gator_runner_bench"_s);
        manager = Object_AsInstance(TargetObject(Value(game::QV)));
        for (int i = 0; i < kInstances; ++i) {
            const Value u = instance_create_layer(100 + (i % 40) * 20.0, 100 + (i / 40) * 20.0, on,
                                                  game::ROOT_UPDATEABLE);
            CInstance* inst = Object_AsInstance(TargetObject(u));
            instances.push_back(inst);
            ScopeGuard self(inst, inst, &frame.frame, nullptr);
            // Never culled under either runner: the comparison is of the runners.
            ignore_cull_test = true;
            for (int k = 0; k < kComponents; ++k) {
                AddToAlwaysUpdateEvents(method(NoOpFn));
                AddToPreUpdateEvents(method(NoOpFn));
                AddToUpdateEvents(method(NoOpFn));
                AddToForcedMovementEvents(method(NoOpFn));
                AddToMovementFinishedEvents(method(NoOpFn));
            }
        }
    }

    // One frame: every instance's Begin Step by the runner, then the
    // manager's lists run in their order and emptied, as its Step does.
    void Frame(void (*runner)(CInstance*, CInstance*))
    {
        StackTraceFrameGuard frame("qvl_Object_gator_runner_bench_1", 1);
        for (CInstance* inst : instances) runner(inst, inst);
        kit::ScopeGuard scope(manager, manager, &frame.frame, nullptr);
        using namespace kit;
        for (const Var* list : {&always_update_cbs, &premain_update_cbs, &main_update_cbs, &movement_update_cbs,
                                &forced_movement_update_cbs, &post_move_update_cbs}) {
            const Value l = *list;
            for (int32_t i = 1; i < l.ArrayLength(); ++i) CallElementDropped(l, i);
            array_resize(l, 0);
        }
    }

    double Run(void (*runner)(CInstance*, CInstance*))
    {
        return BestSeconds(1, [&] {
            for (int f = 0; f < kFrames; ++f) Frame(runner);
        });
    }

    std::string folder;
    CInstance* manager = nullptr;
    std::vector<CInstance*> instances;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_GatorRunner(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(w.Run(qvl_Object_obj_boss_master_gator_Step_1));
    st.SetItemsProcessed(st.iterations() * kInstances * kFrames);
}
BENCHMARK(BM_GatorRunner)->Iterations(2)->UseManualTime();

void BM_RootRunner(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(w.Run(qvl_Object_ROOT_UPDATEABLE_Step_1));
    st.SetItemsProcessed(st.iterations() * kInstances * kFrames);
}
BENCHMARK(BM_RootRunner)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_GatorRunnerRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double gator = 1e30, root = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            gator = std::min(gator, w.Run(qvl_Object_obj_boss_master_gator_Step_1));
            root = std::min(root, w.Run(qvl_Object_ROOT_UPDATEABLE_Step_1));
        }
        st.counters["vs_root"] = gator / root;
        std::printf("%d instances, %d no-op components a phase, %d frames under the gator's runner: %.2fx of the "
                    "root update object's runner (target 1.2x)\n",
                    kInstances, kComponents, kFrames, gator / root);
    }
}
BENCHMARK(BM_GatorRunnerRatio)->Iterations(1);

} // namespace


