// The game manager's Draw with both water renderers in a playing room of the
// sample game without any liquid (camera 256 x 144), against the same Draw
// with should_draw_water false, in the same run, headless; each pass ends by
// reading a pixel back, so the GPU's share is in both. The difference is
// printed against the 16.67 ms frame (target at most 15 % of it).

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

constexpr int kDraws = 20;
constexpr int kPasses = 31;
constexpr double kFrameMs = 1000.0 / 60.0;

kit::Var should_draw_water{"should_draw_water"}, cam_w{"cam_w"}, cam_h{"cam_h"};
kit::GlobalVar application_surface{"application_surface"};
kit::Builtin room_goto{"room_goto"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, surface_getpixel{"surface_getpixel"};

CInstance* FindManager()
{
    for (const InstanceLink* link = CurrentRoom->m_Active.sentinel.next; link != &CurrentRoom->m_Active.sentinel;
         link = link->next) {
        if (link->instance->i_objectindex == game::QV.index && link->instance->IsLive()) return link->instance;
    }
    return nullptr;
}

struct Game {
    Game()
    {
        folder = StartSampleGame("water_bench", LH_GAME_DATA, 60);
        On([] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 30; ++i) MainLoop_Tick();
        if (FindManager() == nullptr) {
            std::fprintf(stderr, "no game manager\n");
            std::exit(1);
        }
        On([] {
            cam_w = 256;
            cam_h = 144;
        });
    }
    ~Game() { std::filesystem::remove_all(folder); }

    // Runs body as game code with the game manager as self.
    template <class Body>
    static void On(const Body& body)
    {
        CInstance* qv = FindManager();
        CInstance* self = qv != nullptr ? qv : Object_AsInstance(GlobalObject);
        StackTraceFrameGuard frame("qvl_Object_water_bench_0", 1);
        kit::ScopeGuard scope(self, self, &frame.frame, nullptr);
        body();
    }

    std::string folder;
};

Game& TheGame()
{
    static Game game;
    return game;
}

// kDraws Draw events of the manager into the application surface, then a
// pixel read back (which waits for the GPU).
void Draws(bool water)
{
    TheGame();
    Game::On([&] { should_draw_water = water; });
    CInstance* qv = FindManager();
    Game::On([] { surface_set_target(application_surface); });
    for (int i = 0; i < kDraws; ++i) qvl_Object_QV_Draw_0(qv, qv);
    Game::On([] {
        surface_reset_target();
        surface_getpixel(application_surface, 1, 1);
    });
}

void BM_ManagerDrawWithWater(benchmark::State& state)
{
    for (auto _ : state) Draws(true);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ManagerDrawWithWater);

void BM_ManagerDrawWithoutWater(benchmark::State& state)
{
    for (auto _ : state) Draws(false);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ManagerDrawWithoutWater);

// The shortest of many passes of each, taken in turn.
void BM_WaterDrawCost(benchmark::State& state)
{
    for (auto _ : state) {
        double with = 1e30, without = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            without = std::min(without, BestSeconds(1, [] { Draws(false); }));
            with = std::min(with, BestSeconds(1, [] { Draws(true); }));
        }
        const double extra_ms = (with - without) * 1000.0 / kDraws;
        state.counters["extra_ms"] = extra_ms;
        state.counters["vs_without"] = with / without;
        std::printf("Manager Draw with both water renderers: %.2fx of the Draw without them, %.3f ms more a frame, "
                    "%.1f %% of the %.2f ms frame (target at most 15 %%)\n",
                    with / without, extra_ms, 100.0 * extra_ms / kFrameMs, kFrameMs);
    }
}
BENCHMARK(BM_WaterDrawCost)->Iterations(1);

} // namespace
