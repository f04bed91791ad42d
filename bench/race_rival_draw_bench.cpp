// The race rival's Draw and Draw End on the sample game started headless:
// in each round the rival is drawn in three poses (standing, in its own
// sprite; falling, the player's airborne sprite through the recolour
// shader; dashing, four stretched images) with its Draw End after each
// (no race text showing), against as many draw_sprite_ext of the same
// sprites at the same places, in the same run (target within 3x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BestOf.h"
#include "bench/RunAs.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kRounds = 4000, kPasses = 5;

kit::Var load{"load"}, started{"started"}, stand{"stand"}, hl{"hl"}, dsh{"dsh"}, dpx{"dpx"}, dpy{"dpy"}, x{"x"},
    y{"y"}, go_t{"go_t"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    draw_sprite_ext{"draw_sprite_ext"}, shader_set{"shader_set"}, shader_reset{"shader_reset"},
    shader_is_compiled{"shader_is_compiled"};

struct World {
    World()
    {
        folder = StartSampleGame("race_rival_draw_bench", LH_GAME_DATA, 10);
        // Draw calls are batched as the game batches them; the picture
        // itself is not this bench's.
        GR_Surface_SkipSceneRasterizing(true);
        const std::string area = folder + "/xdg_data/Lanternhop";
        std::filesystem::create_directories(area);
        std::ofstream take(area + "/rival_draw_bench.csv");
        for (int f = 0; f < 60; ++f) {
            take << f << "," << 200 + 2 * f << ",300,2,0.5,actor_state_normal,0,0,0,0,0,0,spr_run," << f % 10 << ",1\n";
        }
        take.close();
        OnGlobal([&] {
            using namespace kit;
            const Value layer = layer_create(0, "race_rival_draw_bench"_s);
            rival = instance_create_layer(300, 300, layer, game::obj_shadow);
            rival[load]("rival_draw_bench.csv"_s);
            rival[started] = true;
            rival[go_t] = 0;
            shaded = Value(shader_is_compiled(game::shd_velocity)).Truth();
        });
    }
    ~World() { std::filesystem::remove_all(folder); }

    template <class Body>
    void OnGlobal(const Body& body)
    {
        RunAs(Object_AsInstance(GlobalObject), "qvl_Object_race_rival_draw_bench_0", body);
    }
    // Body with the rival as self, as its events run.
    template <class Body>
    void OnRival(const Body& body)
    {
        OnGlobal([&] { kit::with(rival, [&] { body(); }); });
    }

    // One pose of the rival, its Draw and its Draw End.
    void DrawRival(bool standing, bool falling, bool dashing)
    {
        OnRival([&] {
            stand = standing;
            hl = falling ? 5 : 0;
            dsh = dashing ? 10 : 0;
            dpx = kit::Value(x) - (dashing ? 12 : 0);
            dpy = y;
            game::Object_obj_shadow_Draw_0();
            game::Object_obj_shadow_Draw_73();
        });
    }

    void RivalRounds()
    {
        for (int r = 0; r < kRounds; ++r) {
            DrawRival(true, false, false);
            DrawRival(false, true, false);
            DrawRival(false, false, true);
        }
    }

    // The same sprites drawn directly: the rival's standing sprite, the
    // airborne one under the same shader, four dash images.
    void PeerRounds()
    {
        OnGlobal([&] {
            for (int r = 0; r < kRounds; ++r) {
                draw_sprite_ext(game::spr_velocity_idle, 0, 300, 300, -1, 1, 0, 16777215, 1);
                if (shaded) shader_set(game::shd_velocity);
                draw_sprite_ext(game::spr_tumbo_air, 0, 300, 300, 1, 1, 0, 16777215, 1);
                if (shaded) shader_reset();
                for (int k = 3; k >= 0; --k) {
                    draw_sprite_ext(game::spr_tumbo_dash, 0, 300 - 18 * k, 300, 2, 0.7, 0, 16777215, k ? (4 - k) * 0.15 : 1);
                }
            }
        });
    }

    std::string folder;
    kit::Value rival;
    bool shaded = false;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_RivalDraws(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.RivalRounds(); }));
    st.SetItemsProcessed(st.iterations() * kRounds * 3);
}
BENCHMARK(BM_RivalDraws)->Iterations(1)->UseManualTime();

void BM_PeerDraws(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.PeerRounds(); }));
    st.SetItemsProcessed(st.iterations() * kRounds * 6);
}
BENCHMARK(BM_PeerDraws)->Iterations(1)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_RivalDrawRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double rival = 1e30, peer = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            rival = std::min(rival, BestSeconds(1, [&] { w.RivalRounds(); }));
            peer = std::min(peer, BestSeconds(1, [&] { w.PeerRounds(); }));
        }
        st.counters["vs_draw_sprite_ext"] = rival / peer;
        std::printf("the rival's Draw and Draw End in three poses (%s): %.2fx of as many draw_sprite_ext of the same "
                    "sprites (target 3x)\n",
                    w.shaded ? "the recolour shader compiled" : "no shader compiled, drawn plain", rival / peer);
    }
}
BENCHMARK(BM_RivalDrawRatio)->Iterations(1);

} // namespace
