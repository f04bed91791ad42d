// The credits roll's Draw GUI at mid-scroll against the same frame drawn
// with its lines and splats cut to those in view, in the same run, on the
// sample game started headless in the credits room (target within 1.3x):
// what the roll pays for walking its whole strip each frame, skipping what
// lies outside the view.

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
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "game/ui/credits/CreditsNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

using namespace kit;
using namespace game::credits;

// Measures what the credits roll pays in Draw GUI for records outside the view. World starts the
// sample game, enters the credits room and sorts out the lines and splats visible at half the
// scroll range. DrawOver then puts either the full or the cut arrays into the roll, calls its real
// draw event and puts the full arrays back. Flush runs a game frame between passes, so the batched
// drawing does not pile up. The first two benchmarks time each kind alone, and the last one gives
// their ratio.
constexpr int kFrames = 20, kPasses = 15;

// These carry the roll and its arrays from one AsGlobal call to the next: World's constructor
// fills them and DrawOver reads them.
GlobalVar all_lines{"__credits_bench_all_lines"}, all_splats{"__credits_bench_all_splats"},
    seen_lines{"__credits_bench_seen_lines"}, seen_splats{"__credits_bench_seen_splats"},
    bench_roll{"__credits_bench_roll"};
Builtin instance_find{"instance_find"}, instance_exists{"instance_exists"};

template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal("credits_bench", unit, body);
}

// The event's own context: Draw GUI.
struct InDrawGui {
    // The old values are saved in the initializers, before the body overwrites them; the
    // destructor puts them back when the scope ends.
    InDrawGui() : type(EventContext.event_type), number(EventContext.event_number)
    {
        EventContext.event_type = 8;
        EventContext.event_number = 64;
    }
    ~InDrawGui()
    {
        EventContext.event_type = type;
        EventContext.event_number = number;
    }
    int32_t type, number;
};

struct World {
    World()
    {
        folder = StartSampleGame("credits_bench", LH_GAME_DATA, 40);
        AsGlobal("qvl_Object_credits_bench_0", [] { room_goto(game::rm_credits); });
        // The room change is only asked for above; these frames let it happen and let the roll be
        // created before it is looked up.
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        AsGlobal("qvl_Object_credits_bench_1", [] {
            if (!instance_exists(game::obj_credits_roll).Truth()) {
                std::fprintf(stderr, "credits_bench: the credits room has no roll\n");
                std::exit(1);
            }
            bench_roll = instance_find(game::obj_credits_roll, 0);
            with(bench_roll.get(), [] {
                // Mid-scroll, the records in view cut out as the peer draws them.
                const double s = Value(scroll_max).Real() / 2;
                const Value in_lines = ConstArray(), in_splats = ConstArray();
                const Value l = lines, sp = splats;
                for (int32_t i = 0; i < l.ArrayLength(); ++i) {
                    const Value r = l[i];
                    const Value h = struct_get(r, "height"_s);
                    // The record's y is a place on the strip, and taking off the scroll gives its
                    // place on the screen. A record without a height counts as a text line of
                    // kTextLineSpan.
                    const double ly = Value(r[y]).Real() - s, lh = h.IsUndefined() ? kTextLineSpan : h.Real();
                    // Keeps a line while any part can show. With a scroll of 1000 and a height of
                    // 20, records from y 980 to 1216 stay; 979 has left at the top and 1217 is
                    // still below.
                    if (ly <= 216 && ly >= -lh) array_push(in_lines, r);
                }
                for (int32_t i = 0; i < sp.ArrayLength(); ++i) {
                    const Value r = sp[i];
                    const double sy = Value(r[y]).Real() - s;
                    // Splats get the same margin above and below the view instead of a height of
                    // their own.
                    if (sy <= 216 + kSplatMargin && sy >= -kSplatMargin) array_push(in_splats, r);
                }
                all_lines = l;
                all_splats = sp;
                seen_lines = in_lines;
                seen_splats = in_splats;
                std::printf("credits strip: %d lines and %d splats, %d and %d in view at mid-scroll\n",
                            l.ArrayLength(), sp.ArrayLength(), in_lines.ArrayLength(), in_splats.ArrayLength());
            });
        });
    }
    ~World() { std::filesystem::remove_all(folder); }

    // One Draw GUI of the roll at mid-scroll over the given records.
    static void DrawOver(bool whole)
    {
        AsGlobal("qvl_Object_credits_bench_2", [whole] {
            with(bench_roll.get(), [whole] {
                // Set on each call, so both kinds draw at the same place whatever the frames run
                // by Flush did to the scroll.
                scroll = Value(scroll_max) / 2;
                // Both kinds go through the same swap, so its cost falls on each side of the
                // ratio.
                lines = whole ? all_lines.get() : seen_lines.get();
                splats = whole ? all_splats.get() : seen_splats.get();
                const InDrawGui gui;
                game::Object_obj_credits_roll_Draw_64();
                // The full arrays go back after each draw, so the frames that Flush runs see the
                // roll with its whole strip.
                lines = all_lines.get();
                splats = all_splats.get();
            });
        });
    }

    std::string folder;
};

// The game starts on the first call, so the benchmarks can run alone or in any order.
World& TheWorld()
{
    static World world;
    return world;
}

// A real frame between passes draws what the calls batched.
void Flush()
{
    MainLoop_Tick();
}

void BM_RollDrawGui(benchmark::State& st)
{
    TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) World::DrawOver(true);
        // The flush frame runs with the clock stopped, so only the 20 draw calls are timed.
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    // Counts draws, not iterations, so the rate reads as Draw GUI calls per second.
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_RollDrawGui);

void BM_RollDrawGuiInViewOnly(benchmark::State& st)
{
    TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) World::DrawOver(false);
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_RollDrawGuiInViewOnly);

// The shortest of many passes of each, taken in turn.
void BM_CreditsDrawRatio(benchmark::State& st)
{
    TheWorld();
    for (auto _ : st) {
        double whole = 1e30, seen = 1e30;
        // Taking turns spreads a slow stretch of the machine over both sides. Each gets 15 passes
        // of 20 draws, and its shortest pass counts.
        for (int pass = 0; pass < kPasses; ++pass) {
            whole = std::min(whole, BestSeconds(
                                        1, [] {
                                            for (int f = 0; f < kFrames; ++f) World::DrawOver(true);
                                        },
                                        Flush));
            seen = std::min(seen, BestSeconds(
                                      1, [] {
                                          for (int f = 0; f < kFrames; ++f) World::DrawOver(false);
                                      },
                                      Flush));
        }
        // 1.00 would mean the records out of view cost nothing; 1.25 means they add a quarter to
        // the frame's draw.
        st.counters["vs_in_view"] = whole / seen;
        std::printf("the credits roll's Draw GUI at mid-scroll over its whole strip: %.2fx of the same frame over only "
                    "the lines and splats in view (target 1.3x)\n",
                    whole / seen);
    }
}
BENCHMARK(BM_CreditsDrawRatio)->Iterations(1);

} // namespace
