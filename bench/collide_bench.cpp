// Actors moving with collide(): 500 of them, each calling it once a frame
// among 400 solids and 40 one-way platforms, against the same moves with the
// platforms deactivated, in the same run, on the sample game started
// headless (target within 2x: parking the platforms for every call must not
// cost more than the moves themselves).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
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

// The grid loop turns one index in eleven into a platform, so these counts must stay at ten solids
// to one platform. 440 indices give exactly 40 platforms; another ratio would make the printed
// counts wrong.
constexpr int kActors = 500, kSolids = 400, kPlatforms = 40, kFrames = 4, kPasses = 15;

kit::Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, ignore_owp{"ignore_owp"},
    force_no_owp_displace{"force_no_owp_displace"}, state{"state"}, sprite_index{"sprite_index"},
    image_xscale{"image_xscale"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    instance_deactivate_object{"instance_deactivate_object"}, instance_activate_object{"instance_activate_object"};

// One actor's fixed starting place and speed. The entry at index i belongs to the actor at index
// i, so both lists must grow together.
struct Start {
    double x, y, h, v;
};

struct World {
    World()
    {
        folder = StartSampleGame("collide_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    // A grid of solids (every tenth row one-way platforms) over 960 x 960
    // and actors at random free-ish places with speeds of up to 3 pixels.
    void Build()
    {
        // The guard below takes this frame's address, so the frame has to be declared first and
        // destroyed last.
        StackTraceFrameGuard frame("qvl_Object_collide_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        const Value layer = layer_create(0, "collide_bench"_s);
        // The constant seed repeats the same layout on every run, which keeps results comparable.
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> at(0, 960), speed(-3, 3);
        for (int i = 0; i < kSolids + kPlatforms; ++i) {
            // Index 32 is a platform (32 % 11 is 10) and lands in column 10 of row 1, at x 440, y
            // 48. With 22 columns, platforms fall in columns 10 and 21 of each of the 20 rows.
            const bool platform = i % 11 == 10;
            const Value s = instance_create_layer((i % 22) * 44.0, (i / 22) * 48.0, layer,
                                                  platform ? Value(game::obj_owp) : Value(game::obj_solid));
            s[image_xscale] = 1.5;
        }
        for (int i = 0; i < kActors; ++i) {
            const Value a = instance_create_layer(0, 0, layer, game::obj_deco_prop);
            // Moves uses these raw pointers later, so the actors must stay alive as long as the
            // world does.
            actors.push_back(Object_AsInstance(TargetObject(a)));
            // Braces evaluate left to right, so the four random draws keep a fixed order.
            starts.push_back({at(rng), at(rng), speed(rng), speed(rng)});
            a[sprite_index] = game::spr_solid;
            a[ignore_owp] = false;
            a[force_no_owp_displace] = false;
            a[state] = 0;
        }
    }

    // Puts every actor back at its start, then makes 4 x 500 = 2000 collide() calls. Without the
    // reset a pass would begin where the last one ended, and the two sides would no longer time
    // the same moves.
    void Moves()
    {
        StackTraceFrameGuard frame("qvl_Object_collide_bench_1", 1);
        for (size_t i = 0; i < actors.size(); ++i) {
            // Makes this actor self, so the bare x and y below are its own variables.
            kit::ScopeGuard scope(actors[i], actors[i], &frame.frame, nullptr);
            x = starts[i].x;
            y = starts[i].y;
        }
        for (int f = 0; f < kFrames; ++f) {
            for (size_t i = 0; i < actors.size(); ++i) {
                kit::ScopeGuard scope(actors[i], actors[i], &frame.frame, nullptr);
                // Speeds are set again every frame, so nothing a call leaves in them carries into
                // the next one.
                hspd = starts[i].h;
                vspd = starts[i].v;
                game::collide();
            }
        }
    }

    void Platforms(bool active)
    {
        StackTraceFrameGuard frame("qvl_Object_collide_bench_2", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        if (active) {
            instance_activate_object(game::obj_owp);
        } else {
            instance_deactivate_object(game::obj_owp);
        }
    }

    std::string folder;
    std::vector<CInstance*> actors;
    std::vector<Start> starts;
};

World& TheWorld()
{
    // Built on the first call and shared by all three benchmarks, so each must leave the platforms
    // active for the next.
    static World world;
    return world;
}

void BM_CollideAmongPlatforms(benchmark::State& st)
{
    World& w = TheWorld();
    w.Platforms(true);
    for (auto _ : st) w.Moves();
    st.SetItemsProcessed(st.iterations() * kActors * kFrames);
}
BENCHMARK(BM_CollideAmongPlatforms);

void BM_CollideWithoutPlatforms(benchmark::State& st)
{
    World& w = TheWorld();
    w.Platforms(false);
    for (auto _ : st) w.Moves();
    w.Platforms(true);
    st.SetItemsProcessed(st.iterations() * kActors * kFrames);
}
BENCHMARK(BM_CollideWithoutPlatforms);

// The shortest of many passes of each, taken in turn.
void BM_CollideRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        // Larger than any real time, so the first pass always replaces it.
        double with = 1e30, without = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            // Switching the platforms stays outside the timed lambda, so its cost enters neither
            // side.
            w.Platforms(true);
            with = std::min(with, BestSeconds(1, [&] { w.Moves(); }));
            w.Platforms(false);
            without = std::min(without, BestSeconds(1, [&] { w.Moves(); }));
        }
        w.Platforms(true);
        st.counters["vs_without"] = with / without;
        std::printf("collide() of %d actors among %d solids and %d one-way platforms: %.2fx of the same moves "
                    "without the platforms (target 2x)\n",
                    kActors, kSolids, kPlatforms, with / without);
    }
}
// One iteration is enough, since the body already takes the best of 15 passes a side; more would
// repeat the printed line.
BENCHMARK(BM_CollideRatio)->Iterations(1);

} // namespace
