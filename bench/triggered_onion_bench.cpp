// Signal-revealed onions out in the open: 500 of them, revealed and with no
// time limit (the state runner, the curve read, the touch circle and the
// wobble every update), run for 600 whole game frames against 500 plain
// onions on screen for as many frames, in the same run, on the sample game
// started headless, a player standing far off in both (target within 2x).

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

constexpr int kOnions = 500, kColumns = 25, kFrames = 600, kPasses = 3;
// The grid's corner and step, and the player's stand far from it.
constexpr double kLeft = 16, kTop = 16, kStep = 16, kPlayerX = 3000, kPlayerY = 3000;

kit::Var reveal_signal{"reveal_signal"}, duration_max_seconds{"duration_max_seconds"}, state{"state"},
    state_normal{"state_normal"}, NoOpFunction{"NoOpFunction"}, RoomIni{"RoomIni"}, mask_index{"mask_index"};
kit::Builtin instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    layer_create{"layer_create"}, layer_exists{"layer_exists"};

// Game code run from the benchmark, with the global scope as self.
template <class Body>
void AsGame(const char* name, const Body& body)
{
    StackTraceFrameGuard frame(name, 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
    body();
}

struct World {
    World()
    {
        folder = StartSampleGame("triggered_onion_bench", LH_GAME_DATA, 10);
        AsGame("qvl_Object_triggered_onion_bench_0", [&] {
            using namespace kit;
            for (const char* name : {"Instances", "decals"}) {
                const Value n = Value(ConstString(name));
                if (!layer_exists(n).Truth()) layer_create(0, n);
            }
            const Value p = instance_create_layer(kPlayerX, kPlayerY, "Instances"_s, game::obj_tumbo);
            with(p, [] {
                mask_index = game::spr_solid;
                state = NoOpFunction;
            });
        });
    }
    ~World() { std::filesystem::remove_all(folder); }

    // The onions of one kind on the grid, set up as a room start sets them;
    // the revealed ones are let out before the timing starts.
    void Place(const kit::ObjectAsset& object)
    {
        const bool revealed = object == game::obj_onion_triggered;
        AsGame("qvl_Object_triggered_onion_bench_1", [&] {
            using namespace kit;
            for (int i = 0; i < kOnions; ++i) {
                const Value o = instance_create_layer(kLeft + (i % kColumns) * kStep, kTop + (i / kColumns) * kStep,
                                                      "Instances"_s, object);
                onions.push_back(o);
                with(o, [&] {
                    if (revealed) duration_max_seconds = 0;
                    RoomIni();
                    if (revealed) reveal_signal = "on"_s;
                });
            }
        });
        if (!revealed) return;
        for (int f = 0; f < 120 && !AllOut(); ++f) MainLoop_Tick();
        if (!AllOut()) {
            std::fprintf(stderr, "the revealed onions did not come out\n");
            std::exit(1);
        }
        AsGame("qvl_Object_triggered_onion_bench_2", [&] {
            using namespace kit;
            for (const Value& o : onions) with(o, [] { reveal_signal = "off"_s; });
        });
    }

    bool AllOut()
    {
        bool out = true;
        AsGame("qvl_Object_triggered_onion_bench_3", [&] {
            for (const kit::Value& o : onions) {
                with(o, [&] { out = out && kit::Value(state) == kit::Value(state_normal); });
            }
        });
        return out;
    }

    void Remove()
    {
        AsGame("qvl_Object_triggered_onion_bench_4", [&] {
            for (const kit::Value& o : onions) instance_destroy(o);
            instance_destroy(game::obj_dust);
            instance_destroy(game::obj_dust_small);
        });
        onions.clear();
        // One frame flushes the destroyed instances out of the room.
        MainLoop_Tick();
    }

    static void Run()
    {
        for (int f = 0; f < kFrames; ++f) MainLoop_Tick();
    }

    double Time(const kit::ObjectAsset& object)
    {
        Place(object);
        const double s = BestSeconds(1, [] { Run(); });
        Remove();
        return s;
    }

    std::string folder;
    std::vector<kit::Value> onions;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_RevealedTriggeredOnions(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(w.Time(game::obj_onion_triggered));
    st.SetItemsProcessed(st.iterations() * kOnions * kFrames);
}
BENCHMARK(BM_RevealedTriggeredOnions)->Iterations(2)->UseManualTime();

void BM_PlainOnions(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(w.Time(game::obj_onion));
    st.SetItemsProcessed(st.iterations() * kOnions * kFrames);
}
BENCHMARK(BM_PlainOnions)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_TriggeredOnionRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double triggered = 1e30, plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            triggered = std::min(triggered, w.Time(game::obj_onion_triggered));
            plain = std::min(plain, w.Time(game::obj_onion));
        }
        st.counters["vs_plain"] = triggered / plain;
        std::printf("%d revealed triggered onions for %d frames: %.2fx of %d plain onions on screen (target 2x)\n",
                    kOnions, kFrames, triggered / plain, kOnions);
    }
}
BENCHMARK(BM_TriggeredOnionRatio)->Iterations(1);

} // namespace
