// The consent page's layout with its fit already kept against one build of
// its text parts, in the same run, on the sample game started headless with
// a 1920 x 1080 GUI (target within 2x).
//
// stats_layout(false) runs on every step and every GUI draw while the page
// is up; with the scale search kept in _fit it costs one build of the text
// parts at the fitted scale and the two answers' widths. The peer is that
// one build alone: stats_parts(false, 7, "en", w) at the page's content width.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/GameCode.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

using namespace kit;

constexpr int kCalls = 50, kPasses = 15;

Builtin display_set_gui_size{"display_set_gui_size"}, floor_of{"floor"};
GlobalVar save_data{"save_data"};
Var selected_lang{"selected_lang"};

template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal("stats_layout_bench", unit, body);
}

struct World {
    World()
    {
        folder = StartSampleGame("stats_layout_bench", LH_GAME_DATA, 40);
        AsGlobal("qvl_Object_stats_layout_bench_0", [] {
            display_set_gui_size(1920, 1080);
            const Value data = save_data;
            data[selected_lang] = "en"_s;
            // The first call fits every language and keeps the fit.
            game::stats_layout(false);
        });
    }
    ~World() { std::filesystem::remove_all(folder); }

    void Layouts()
    {
        AsGlobal("qvl_Object_stats_layout_bench_1", [] {
            for (int i = 0; i < kCalls; ++i) game::stats_layout(false);
        });
    }

    // The page's content width at 1920: floor(0.9 x 1920) less 28 x 7.
    void Parts()
    {
        AsGlobal("qvl_Object_stats_layout_bench_2", [] {
            const Value width = floor_of(Value(1920) * Value(0.9)) - Value(28 * 7);
            for (int i = 0; i < kCalls; ++i) game::stats_parts(false, 7, "en"_s, width);
        });
    }

    std::string folder;
};

World& TheWorld()
{
    static World world;
    return world;
}

// A real frame between passes lets the text library's clock move on.
void Flush()
{
    MainLoop_Tick();
}

void BM_PageLayoutWarm(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Layouts();
    st.SetItemsProcessed(st.iterations() * kCalls);
}
BENCHMARK(BM_PageLayoutWarm);

void BM_PageTextParts(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Parts();
    st.SetItemsProcessed(st.iterations() * kCalls);
}
BENCHMARK(BM_PageTextParts);

// The shortest of many passes of each, taken in turn.
void BM_StatsLayoutRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double layout = 1e30, parts = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            layout = std::min(layout, BestSeconds(1, [&] { w.Layouts(); }, Flush));
            parts = std::min(parts, BestSeconds(1, [&] { w.Parts(); }, Flush));
        }
        st.counters["vs_parts"] = layout / parts;
        std::printf("stats_layout(false) on a 1920 x 1080 GUI with its fit kept: %.2fx of one "
                    "stats_parts(false, 7, \"en\", w) (target 2x)\n",
                    layout / parts);
    }
}
BENCHMARK(BM_StatsLayoutRatio)->Iterations(1);

} // namespace
