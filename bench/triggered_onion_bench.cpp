// Signal-revealed onions out in a level: 500 of them, revealed and with no
// time limit (the state runner, the curve read, the touch circle and the
// wobble every update), run for 600 whole game frames against 500 plain
// onions in view for as many frames, in the same run, on the sample game
// started headless in its first level room, a player standing below them
// out of their reach (target within 2x).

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
// The grid: the whole of it inside the level's first view (256 x 144 at the
// room's left edge), above the player's reach, so that no plain onion is
// culled and none of either kind is collected.
constexpr double kLeft = 8, kTop = 4, kStepX = 9.6, kStepY = 1.9;

kit::Var death_state{"death_state"}, offscr{"offscr"}, reveal_signal{"reveal_signal"}, duration_max_seconds{"duration_max_seconds"}, state{"state"},
    state_normal{"state_normal"}, RoomIni{"RoomIni"}, mask_index{"mask_index"}, x{"x"}, y{"y"};
kit::Builtin instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    room_goto{"room_goto"}, sprite_get_bbox_bottom{"sprite_get_bbox_bottom"},
    sprite_get_yoffset{"sprite_get_yoffset"};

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
    // The level's first room without its enemies (which would hurt the
    // player in 600 frames), and a player of the benchmark's standing on
    // its floor in the view's dead zone, so the view stays where it is.
    World()
    {
        folder = StartSampleGame("triggered_onion_bench", LH_GAME_DATA, 10);
        AsGame("qvl_Object_triggered_onion_bench_0", [] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        AsGame("qvl_Object_triggered_onion_bench_0", [] {
            using namespace kit;
            instance_destroy(game::ENEMY);
            instance_destroy(game::obj_tumbo);
            const Value p = instance_create_layer(128, 0, "Instances"_s, game::obj_tumbo);
            p[mask_index] = game::spr_idle;
            p[state] = Value(game::actor_state_normal);
            p[y] = 112 - (sprite_get_bbox_bottom(game::spr_idle) + 1 - sprite_get_yoffset(game::spr_idle));
        });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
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
                const Value o = instance_create_layer(kLeft + (i % kColumns) * kStepX,
                                                      kTop + (i / kColumns) * kStepY, "Instances"_s, object);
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

    // Whether every onion is still alive and at work after the frames: none
    // collected, none culled, every revealed one still out.
    bool StillAtWork(bool revealed)
    {
        bool ok = true;
        AsGame("qvl_Object_triggered_onion_bench_5", [&] {
            using namespace kit;
            for (const Value& o : onions) {
                with(o, [&] {
                    const bool fine = death_state == 0 &&
                                      (revealed ? Value(state) == Value(state_normal) : !Value(offscr).Truth());
                    if (!fine && ok) {
                        std::fprintf(stderr, "at %g,%g: death_state %g offscr %d\n", Value(x).Real(), Value(y).Real(),
                                     Value(death_state).Real(), Value(offscr).Truth() ? 1 : 0);
                    }
                    ok = ok && fine;
                });
            }
        });
        return ok;
    }

    double Time(const kit::ObjectAsset& object)
    {
        Place(object);
        const double s = BestSeconds(1, [] { Run(); });
        if (!StillAtWork(object == game::obj_onion_triggered)) {
            std::fprintf(stderr, "some onions stopped working during the frames\n");
            std::exit(1);
        }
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
