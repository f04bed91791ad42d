// The game manager's Step with 1,000 stand-in updateables' callbacks in five
// of its phases (always, premain, main, movement, post-move), against a loop
// calling the same method values, in the same run, on the sample game
// started headless in its title room (target within 1.5x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

// Fill deals these out evenly, 200 to each of the five phases; the benchmarks also use the count
// as items per iteration.
constexpr int kCallbacks = 1000;
constexpr int kPasses = 51;

kit::Var always_update_cbs{"always_update_cbs"}, premain_update_cbs{"premain_update_cbs"},
    main_update_cbs{"main_update_cbs"}, movement_update_cbs{"movement_update_cbs"},
    post_move_update_cbs{"post_move_update_cbs"}, loaded{"loaded"}, ran_room_start{"ran_room_start"};
kit::Builtin array_push{"array_push"}, instance_find{"instance_find"};

// Fill indexes this with i % 5, so the length and that divisor must change together. The entries
// are names resolved against the instance in scope, which is why Fill opens a scope on the manager
// first.
const kit::Var* const kPhases[] = {&always_update_cbs, &premain_update_cbs, &main_update_cbs, &movement_update_cbs,
                                   &post_move_update_cbs};

// Owns the folder that StartSampleGame returns and deletes it with its contents on destruction.
struct Game {
    Game()
    {
        folder = StartSampleGame("manager_bench", LH_GAME_DATA, 60);
    }
    ~Game() { std::filesystem::remove_all(folder); }
    std::string folder;
};

Game& TheGame()
{
    // Started on first use and shared by all benchmarks here; the folder goes when statics are
    // destroyed at exit.
    static Game game;
    return game;
}

CInstance* Manager()
{
    // Has to come first: GlobalObject and CurrentRoom are read below and need the started game.
    TheGame();
    StackTraceFrameGuard frame("qvl_Object_manager_bench_0", 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
    (void)instance_find;
    // Kept across calls, so the room is walked only until the manager is found, and the instance
    // must outlive the benchmarks.
    static CInstance* found = nullptr;
    if (found != nullptr) return found;
    // The list is circular and ends back at its sentinel. There is no break, so the last live
    // match wins.
    for (const InstanceLink* link = CurrentRoom->m_Active.sentinel.next; link != &CurrentRoom->m_Active.sentinel;
         link = link->next) {
        if (link->instance->i_objectindex == game::QV.index && link->instance->IsLive()) found = link->instance;
    }
    if (found == nullptr) {
        std::fprintf(stderr, "no game manager\n");
        std::exit(1);
    }
    return found;
}

// The stand-in updateables' callbacks: method values of a game script that
// returns at once, made once and kept on the root stack's holder below.
std::vector<kit::Value>& Callbacks()
{
    // Built once under the manager's scope; Fill and Loop then share the same values, so both
    // sides of the ratio call identical methods.
    static std::vector<kit::Value> made = [] {
        std::vector<kit::Value> out;
        CInstance* qv = Manager();
        StackTraceFrameGuard frame("qvl_Object_manager_bench_1", 1);
        kit::ScopeGuard scope(qv, qv, &frame.frame, nullptr);
        for (int i = 0; i < kCallbacks; ++i) out.push_back(kit::method(game::world_tick));
        return out;
    }();
    return made;
}

// Appends without clearing, so a second call with no Step between would queue 400 callbacks per
// phase instead of 200.
void Fill()
{
    CInstance* qv = Manager();
    StackTraceFrameGuard frame("qvl_Object_manager_bench_2", 1);
    kit::ScopeGuard scope(qv, qv, &frame.frame, nullptr);
    const std::vector<kit::Value>& callbacks = Callbacks();
    // For example, callback 7 goes to kPhases[2], the main phase.
    for (int i = 0; i < kCallbacks; ++i) array_push(*kPhases[i % 5], callbacks[static_cast<size_t>(i)]);
}

// Calls the Step event directly with the manager as self and other, so the rest of a frame stays
// out of the time.
void Step()
{
    CInstance* qv = Manager();
    qvl_Object_QV_Step_0(qv, qv);
}

void Loop()
{
    CInstance* qv = Manager();
    StackTraceFrameGuard frame("qvl_Object_manager_bench_3", 1);
    kit::ScopeGuard scope(qv, qv, &frame.frame, nullptr);
    for (const kit::Value& callback : Callbacks()) callback();
}

void BM_ManagerStep(benchmark::State& state)
{
    for (auto _ : state) {
        // The pushes are setup, so the clock is stopped around them.
        state.PauseTiming();
        Fill();
        state.ResumeTiming();
        Step();
    }
    state.SetItemsProcessed(state.iterations() * kCallbacks);
}
BENCHMARK(BM_ManagerStep);

void BM_CallbackLoop(benchmark::State& state)
{
    for (auto _ : state) Loop();
    state.SetItemsProcessed(state.iterations() * kCallbacks);
}
BENCHMARK(BM_CallbackLoop);

// The shortest of many passes of each, taken in turn.
void BM_ManagerStepRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double step = 1e30;
        double loop = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            // Fill runs outside BestSeconds and before every Step pass. Taking the minimum also
            // discards a first Loop pass that had to build the callbacks.
            loop = std::min(loop, BestSeconds(1, Loop));
            Fill();
            step = std::min(step, BestSeconds(1, Step));
        }
        state.counters["vs_loop"] = step / loop;
        std::printf("Manager step of %d callbacks: %.2fx of a loop calling them (target 1.5x)\n", kCallbacks,
                    step / loop);
    }
}
// The body makes its own 51 passes, so one iteration is enough and the ratio is printed once per
// run.
BENCHMARK(BM_ManagerStepRatio)->Iterations(1);

} // namespace
