// One frame of the open first pause page against drawing its six labels
// with their shadows straight through the text library, in the same run, on
// the sample game started headless and paused in its first level (target
// within 2x).
//
// The page's frame is what it runs itself: its step-begin and step event
// functions with its sequence instance as self, then the effect layer's
// Draw script. The selection moves twice a second, as a player stepping
// through the rows would, so the splat restarts and throws its bits. The
// peer draws the page's six labels, where the page has them, with a black
// shadow, as dozadovi(text).draw does.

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
#include "game/ui/menus/MenuDrawNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

using bench_game::InDrawEvent;

using namespace kit;
using namespace game::menu_draw;

constexpr int kFrames = 20, kPasses = 15;
constexpr const char* kBench = "menu_fx_bench";

GlobalVar bench_menu{"__menu_fx_bench_menu"};

template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal(kBench, unit, body);
}

struct World {
    World() { folder = bench_game::OpenPausePage(kBench, bench_menu); }
    ~World() { std::filesystem::remove_all(folder); }

    void PageFrame(int frame) { bench_game::PausePageFrame(kBench, bench_menu, frame); }

    // The peer: the page's six labels where the page has them, each drawn
    // with a black shadow.
    void LabelsOnly()
    {
        AsGlobal("qvl_Object_menu_fx_bench_3", [] {
            const Value menu = bench_menu;
            const Value names = menu[menu_text_names];
            const Value labels = menu[menu_labels];
            const Value sx = layer_sequence_get_x(menu[elementID]), sy = layer_sequence_get_y(menu[elementID]);
            const InDrawEvent draw_event;
            for (int32_t i = 0; i < 6; ++i) {
                const Value text = string_of("[{0}][fa_center][fa_top]"_s, small_font) + labels[i];
                const Value trk = variable_struct_get(menu, names[i]);
                const Value px = sx + trk[posx], py = sy + trk[posy];
                const Value shadow = game::dozadovi(text, "sh"_s);
                shadow[blend](0, 0.5);
                shadow[draw](px + 2, py + 2);
                const Value body = game::dozadovi(text);
                body[blend](kWhite, 1);
                body[draw](px, py);
            }
        });
    }

    std::string folder;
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

void BM_PageFrame(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) w.PageFrame(w.frame++);
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_PageFrame);

void BM_SixShadowedLabels(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) w.LabelsOnly();
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_SixShadowedLabels);

// The shortest of many passes of each, taken in turn.
void BM_MenuFxRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double page = 1e30, labels = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            page = std::min(page, BestSeconds(
                                      1, [&] {
                                          for (int f = 0; f < kFrames; ++f) w.PageFrame(w.frame++);
                                      },
                                      Flush));
            labels = std::min(labels, BestSeconds(
                                          1, [&] {
                                              for (int f = 0; f < kFrames; ++f) w.LabelsOnly();
                                          },
                                          Flush));
        }
        st.counters["vs_labels"] = page / labels;
        std::printf("one frame of the open first pause page (its step begin and step, the effect layer's Draw): %.2fx of drawing its six "
                    "shadowed labels with dozadovi(...).draw (target 2x)\n",
                    page / labels);
    }
}
BENCHMARK(BM_MenuFxRatio)->Iterations(1);

} // namespace
