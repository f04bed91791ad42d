// Onions in a level: whole frames (Begin Step, Step and Draw with the game
// manager running their phases) with 2,000 onions, nine in ten outside the
// padded view, against the same frames with 2,000 instances of an object with
// empty events in their place, in the same run, on the sample game started
// headless in a playing room (target within 2x: a culled onion must cost
// next to nothing, so the few on screen carry the difference).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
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

constexpr int kInstances = 2000, kFrames = 4, kPasses = 15;

kit::Var ini{"ini"}, offscr{"offscr"}, cam_x{"cam_x"}, cam_w{"cam_w"}, mask_index{"mask_index"}, state{"state"},
    y{"y"};
kit::Builtin instance_create_layer{"instance_create_layer"}, room_goto{"room_goto"},
    instance_number{"instance_number"}, instance_find{"instance_find"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_yoffset{"sprite_get_yoffset"},
    instance_deactivate_object{"instance_deactivate_object"}, instance_activate_object{"instance_activate_object"};

// Game code run with the global scope as self.
template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal("onion_bench", unit, body);
}

struct World {
    World()
    {
        folder = StartSampleGame("onion_bench", LH_GAME_DATA, 10);
        AsGlobal("qvl_Object_onion_bench_0", [] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    // A player standing on the room's floor (its top at y 112) in its normal
    // state, in the view's dead zone so the view stays at the room's left
    // edge; then the onions (one in ten inside the view but above the
    // player's reach, the rest scattered far to its right) and as many empty
    // instances.
    void Build()
    {
        AsGlobal("qvl_Object_onion_bench_1", [&] {
            using namespace kit;
            const Value p = instance_create_layer(128, 0, "Instances"_s, game::obj_tumbo);
            p[mask_index] = game::spr_idle;
            p[state] = Value(game::actor_state_normal);
            p[y] = 112 - (sprite_get_bbox_bottom(game::spr_idle) + 1 - sprite_get_yoffset(game::spr_idle));
        });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        AsGlobal("qvl_Object_onion_bench_1", [&] {
            using namespace kit;
            const Value manager = Value(game::QV);
            const double right = (manager[cam_x] + manager[cam_w] * 1.5).Real();
            std::mt19937 rng(3);
            std::uniform_real_distribution<double> inside(0, 250), far(right + 100, right + 4000), high(0, 50),
                row(0, 140);
            for (int i = 0; i < kInstances; ++i) {
                const bool in_view = i % 10 == 0;
                const double px = in_view ? inside(rng) : far(rng);
                const double py = in_view ? high(rng) : row(rng);
                const Value o = instance_create_layer(px, py, "Instances"_s, game::obj_onion);
                o[ini]();
                instance_create_layer(px, row(rng), "Instances"_s, game::obj_deco_prop);
            }
        });
        // Every onion past its first Begin Step, so the culling applies from
        // the second.
        MainLoop_Tick();
        MainLoop_Tick();
        // The view must not have followed anything away: say how many onions
        // the frames really skip.
        int culled = 0;
        AsGlobal("qvl_Object_onion_bench_3", [&] {
            using namespace kit;
            for (int i = 0; i < instance_number(game::obj_onion).Int(); ++i) {
                culled += instance_find(game::obj_onion, i)[offscr].get().Truth() ? 1 : 0;
            }
        });
        std::printf("onions culled: %d of %d\n", culled, kInstances);
    }

    void Use(bool onions)
    {
        AsGlobal("qvl_Object_onion_bench_2", [&] {
            if (onions) {
                instance_activate_object(game::obj_onion);
                instance_deactivate_object(game::obj_deco_prop);
            } else {
                instance_deactivate_object(game::obj_onion);
                instance_activate_object(game::obj_deco_prop);
            }
        });
    }

    void Frames()
    {
        for (int f = 0; f < kFrames; ++f) MainLoop_Tick();
    }

    std::string folder;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_FramesWithOnions(benchmark::State& st)
{
    World& w = TheWorld();
    w.Use(true);
    for (auto _ : st) w.Frames();
    st.SetItemsProcessed(st.iterations() * kInstances * kFrames);
}
BENCHMARK(BM_FramesWithOnions);

void BM_FramesWithEmptyInstances(benchmark::State& st)
{
    World& w = TheWorld();
    w.Use(false);
    for (auto _ : st) w.Frames();
    w.Use(true);
    st.SetItemsProcessed(st.iterations() * kInstances * kFrames);
}
BENCHMARK(BM_FramesWithEmptyInstances);

// The shortest of many passes of each, taken in turn.
void BM_OnionRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double onions = 1e30, empty = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            w.Use(true);
            onions = std::min(onions, BestSeconds(1, [&] { w.Frames(); }));
            w.Use(false);
            empty = std::min(empty, BestSeconds(1, [&] { w.Frames(); }));
        }
        w.Use(true);
        st.counters["vs_empty"] = onions / empty;
        std::printf("frames with %d onions (9 in 10 outside the padded view): %.2fx of the same frames with %d "
                    "instances of an object with empty events (target 2x)\n",
                    kInstances, onions / empty, kInstances);
    }
}
BENCHMARK(BM_OnionRatio)->Iterations(1);

} // namespace
