// 100 RockDebris bursts (500 pieces) made by the debris generator and run
// for 120 frames, against 500 obj_rocks made with instance_create_depth and
// thrown along the same angles by the engine's speed and direction, in the
// same run, on the sample game started headless in its title room (target
// within 3x). Both sides run the pieces' own updates; the difference is the
// generator's forced movement and its bookkeeping.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kBursts = 100;
constexpr int kFrames = 120;
constexpr int kPasses = 3;
constexpr double kFan[] = {135, 112.5, 90, 67.5, 45};

kit::Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, RockDebris{"RockDebris"},
    CreateAt{"CreateAt"}, speed{"speed"}, direction{"direction"};
kit::Builtin static_get{"static_get"}, instance_create_depth{"instance_create_depth"},
    instance_destroy{"instance_destroy"};

struct Game {
    Game() { folder = StartSampleGame("debris_bench", LH_GAME_DATA, 60); }
    ~Game() { std::filesystem::remove_all(folder); }
    std::string folder;
};

CInstance* Manager()
{
    static Game game;
    static CInstance* found = nullptr;
    if (found != nullptr) return found;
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

// Runs body as game code of the manager.
template <class Body>
void OnManager(const Body& body)
{
    CInstance* qv = Manager();
    StackTraceFrameGuard frame("qvl_Object_debris_bench_0", 1);
    kit::ScopeGuard scope(qv, qv, &frame.frame, nullptr);
    body();
}

// The k-th burst's point, spread over the middle of the camera view.
void Point(int k, double* px, double* py)
{
    OnManager([&] {
        const kit::Value qv = game::QV;
        *px = kit::Value(qv[cam_x]).Real() + kit::Value(qv[cam_w]).Real() * (0.2 + 0.6 * (k % 10) / 10.0);
        *py = kit::Value(qv[cam_y]).Real() + kit::Value(qv[cam_h]).Real() * (0.2 + 0.6 * (k / 10) / 10.0);
    });
}

void RunFrames()
{
    for (int f = 0; f < kFrames; ++f) MainLoop_Tick();
}

void Bursts()
{
    for (int k = 0; k < kBursts; ++k) {
        double px = 0, py = 0;
        Point(k, &px, &py);
        OnManager([&] { static_get(game::DebrisTypes)[RockDebris][CreateAt](px, py, -10); });
    }
    RunFrames();
}

void EngineThrown()
{
    for (int k = 0; k < kBursts; ++k) {
        double px = 0, py = 0;
        Point(k, &px, &py);
        OnManager([&] {
            for (double angle : kFan) {
                const kit::Value rock = instance_create_depth(px, py, -10, game::obj_rocks);
                rock[direction] = angle;
                rock[speed] = 5;
            }
        });
    }
    RunFrames();
}

// Untimed: the pieces of a pass removed, and a frame to take them out.
void Clear()
{
    OnManager([&] { instance_destroy(game::obj_rocks); });
    MainLoop_Tick();
}

void BM_RockDebrisBursts(benchmark::State& state)
{
    for (auto _ : state) {
        Bursts();
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBursts * 5);
}
BENCHMARK(BM_RockDebrisBursts)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EngineThrownRocks(benchmark::State& state)
{
    for (auto _ : state) {
        EngineThrown();
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBursts * 5);
}
BENCHMARK(BM_EngineThrownRocks)->Iterations(3)->Unit(benchmark::kMillisecond);

// The shortest of several passes of each, taken in turn.
void BM_DebrisRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double debris = 1e30, engine = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            engine = std::min(engine, BestSeconds(1, EngineThrown, Clear));
            debris = std::min(debris, BestSeconds(1, Bursts, Clear));
        }
        state.counters["vs_engine"] = debris / engine;
        std::printf("%d RockDebris bursts over %d frames: %.2fx of %d rocks thrown by the engine's speeds "
                    "(target 3x)\n",
                    kBursts, kFrames, debris / engine, kBursts * 5);
    }
}
BENCHMARK(BM_DebrisRatio)->Iterations(1);

} // namespace
