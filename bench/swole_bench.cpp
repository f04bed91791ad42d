// The swole form's normal state, which makes its body hitbox anew every
// frame, against the normal form's normal state: 600 whole frames of a
// playing room of the sample game started headless with its player in each,
// in the same run (target within 1.5x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/RunAs.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kFrames = 600, kPasses = 5;
kit::Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, state{"state"}, is_swole{"is_swole"},
    mask_index{"mask_index"};
kit::Builtin instance_create_layer{"instance_create_layer"}, room_goto{"room_goto"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_yoffset{"sprite_get_yoffset"};

struct World {
    World()
    {
        folder = StartSampleGame("swole_bench", LH_GAME_DATA, 10);
        CInstance* global = Object_AsInstance(GlobalObject);
        RunAs(global, "qvl_Object_swole_bench_0", [] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        // A player standing on the room's floor (its top at y 112).
        RunAs(global, "qvl_Object_swole_bench_1", [&] {
            using namespace kit;
            const Value p = instance_create_layer(128, 0, "Instances"_s, game::obj_tumbo);
            p[mask_index] = game::spr_idle;
            start_y = (112 - (sprite_get_bbox_bottom(game::spr_idle) + 1 - sprite_get_yoffset(game::spr_idle))).Real();
            p[y] = start_y;
        });
        for (int i = 0; i < 3; ++i) MainLoop_Tick();
    }
    ~World() { std::filesystem::remove_all(folder); }

    // kFrames whole frames with the player in the state, standing at its
    // start: the hitbox each swole frame makes is made, searched with and
    // reclaimed as in play.
    void Run(bool swole)
    {
        RunAs(Object_AsInstance(GlobalObject), "qvl_Object_swole_bench_2", [&] {
            kit::with(game::obj_tumbo, [&] {
                using namespace kit;
                x = 128;
                y = start_y;
                hspd = 0;
                vspd = 0;
                is_swole = swole;
                state = swole ? Value(game::swumbo_state_normal) : Value(game::actor_state_normal);
            });
        });
        for (int f = 0; f < kFrames; ++f) MainLoop_Tick();
    }

    std::string folder;
    double start_y = 0;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_SwoleNormalState(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Run(true);
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_SwoleNormalState);

void BM_NormalState(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Run(false);
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_NormalState);

// The shortest of many passes of each, taken in turn.
void BM_SwoleRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double swole = 1e30, normal = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            swole = std::min(swole, BestSeconds(1, [&] { w.Run(true); }));
            normal = std::min(normal, BestSeconds(1, [&] { w.Run(false); }));
        }
        st.counters["vs_normal"] = swole / normal;
        std::printf("%d frames of swumbo_state_normal (a hitbox made each frame): %.2fx of %d frames of "
                    "actor_state_normal in the same room (target 1.5x)\n",
                    kFrames, swole / normal, kFrames);
    }
}
BENCHMARK(BM_SwoleRatio)->Iterations(1);

} // namespace
