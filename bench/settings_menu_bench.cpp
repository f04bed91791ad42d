// One frame of the open settings menu against one frame of the open first
// pause page, in the same run, on the sample game started headless and
// paused in its first level (target within 2.5x).
//
// Both menus are shown at once: the pause page as the pause key opens it,
// the settings menu's sequence on a layer of its own beside it. The settings
// menu's frame is what it runs itself: its step and end step with its
// sequence instance as self, then its text layer's draw script; the pause
// page's frame is its step begin and step, then the effect layer's Draw
// script. Each menu moves its selection twice a second, as a player stepping
// through the rows would, so the splats restart and throw their bits; each
// menu's frame publishes its own drawing record before it draws it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/GameCode.h"
#include "bench/PausePage.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

using bench_game::FlattenedMenu;
using bench_game::InDrawEvent;

using namespace kit;

constexpr int kFrames = 20, kPasses = 15;
constexpr const char* kBench = "settings_menu_bench";

GlobalVar bench_pause{"__settings_bench_pause"}, bench_settings{"__settings_bench_settings"};
Var selected_id{"selected_id"};
Builtin layer_sequence_create{"layer_sequence_create"}, layer_sequence_get_x{"layer_sequence_get_x"},
    layer_sequence_get_y{"layer_sequence_get_y"}, layer_create{"layer_create"};

template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal(kBench, unit, body);
}

struct World {
    World()
    {
        folder = bench_game::OpenPausePage(kBench, bench_pause);
        AsGlobal("qvl_Object_settings_menu_bench_1", [this] {
            const Value page = Value(game::QV)[bench_game::pause_menu_seq_inst];
            settings_element = layer_sequence_create(layer_create(-12100), layer_sequence_get_x(page),
                                                     layer_sequence_get_y(page), game::seq_game_menu);
        });
        for (int i = 0; i < 30 && !SettingsOpen(); ++i) MainLoop_Tick();
        if (!SettingsOpen()) {
            std::fprintf(stderr, "%s: the settings menu did not set itself up\n", kBench);
            std::exit(1);
        }
    }
    ~World() { std::filesystem::remove_all(folder); }

    bool SettingsOpen()
    {
        bool open = false;
        AsGlobal("qvl_Object_settings_menu_bench_3", [&] { open = FlattenedMenu(settings_element, bench_settings); });
        return open;
    }

    // One frame of the settings menu: its step and end step, then its text
    // layer's draw script.
    void SettingsFrame(int at)
    {
        AsGlobal("qvl_Object_settings_menu_bench_4", [at] {
            with(bench_settings, [at] {
                if (at % 30 == 0) selected_id = (at / 30) % 5;
                game::seq_game_menu_event_step();
                game::seq_game_menu_event_step_end();
            });
            const InDrawEvent draw_event;
            game::seq_game_menu_draw_text();
        });
    }

    void PauseFrame(int at) { bench_game::PausePageFrame(kBench, bench_pause, at); }

    std::string folder;
    Value settings_element;
    int frame = 0;
};

World& TheWorld()
{
    static World world;
    return world;
}

// A real frame between passes draws what the calls batched and lets the
// text library's clock move on.
void Flush()
{
    MainLoop_Tick();
}

void BM_SettingsFrame(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) w.SettingsFrame(w.frame++);
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_SettingsFrame);

void BM_PauseFrame(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) w.PauseFrame(w.frame++);
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_PauseFrame);

// The shortest of many passes of each, taken in turn.
void BM_SettingsMenuRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double settings = 1e30, pause = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            settings = std::min(settings, BestSeconds(
                                              1, [&] {
                                                  for (int f = 0; f < kFrames; ++f) w.SettingsFrame(w.frame++);
                                              },
                                              Flush));
            pause = std::min(pause, BestSeconds(
                                        1, [&] {
                                            for (int f = 0; f < kFrames; ++f) w.PauseFrame(w.frame++);
                                        },
                                        Flush));
        }
        st.counters["vs_pause_page"] = settings / pause;
        std::printf("one frame of the open settings menu (its step and end step, its text layer's draw): %.2fx of one "
                    "frame of the open first pause page (target 2.5x)\n",
                    settings / pause);
    }
}
BENCHMARK(BM_SettingsMenuRatio)->Iterations(1);

} // namespace
