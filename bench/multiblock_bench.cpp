// Resting multiblocks: 300 bodies of 2 x 1 cells, each on a ground solid of
// its own, running their update (solid out of the way, gravity, the move
// against the ground and the rails, the landing and liquid checks, solid
// back and onto the body, the boxes) and their movement-finished callback
// once a frame, against 300 actors moved by collide() at the same speed on
// the same kind of ground, in the same run, on the sample game started
// headless (target within 2x).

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

constexpr int kBodies = 300, kFrames = 4, kPasses = 15;
// The speed a resting body has before its move each frame.
constexpr double kRestingSpeed = 0.3;

kit::Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, ini{"ini"}, sprite_index{"sprite_index"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, ignore_owp{"ignore_owp"},
    force_no_owp_displace{"force_no_owp_displace"}, state{"state"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"};

struct World {
    World()
    {
        folder = StartSampleGame("multiblock_bench", LH_GAME_DATA, 10);
        Build();
        // The bodies settle onto their ground in the game's own frames.
        for (int i = 0; i < 30; ++i) MainLoop_Tick();
    }
    ~World() { std::filesystem::remove_all(folder); }

    // Two rows of 300 ground solids, far from each other; a body above each
    // of the first row, an actor above each of the second.
    void Build()
    {
        StackTraceFrameGuard frame("qvl_Object_multiblock_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        using namespace kit;
        const Value layer = layer_create(0, "multiblock_bench"_s);
        for (int i = 0; i < kBodies; ++i) {
            const double gx = 3000 + (i % 30) * 48.0, gy = 3000 + (i / 30) * 64.0;
            for (const double row : {0.0, 2000.0}) {
                const Value g = instance_create_layer(gx, gy + row, layer, game::obj_solid);
                g[image_xscale] = 2;
            }
            const Value b = instance_create_layer(gx, gy - 20, layer, game::obj_destructible_multiblock,
                                                  Struct({{image_xscale, 2}, {image_yscale, 1}}));
            b[ini]();
            bodies.push_back(Object_AsInstance(TargetObject(b)));
            const Value a = instance_create_layer(gx, gy + 2000 - 20, layer, game::obj_deco_prop);
            a[sprite_index] = game::spr_solid;
            a[image_xscale] = 2;
            a[ignore_owp] = false;
            a[force_no_owp_displace] = false;
            a[state] = 0;
            a[hspd] = 0;
            a[vspd] = 0;
            actors.push_back(Object_AsInstance(TargetObject(a)));
        }
        // The actors come to rest on their ground as the bodies do.
        for (int f = 0; f < 30; ++f) {
            for (CInstance* a : actors) {
                kit::ScopeGuard as(a, a, &frame.frame, nullptr);
                hspd = 0;
                vspd = std::min(kit::Value(vspd).Real() + kRestingSpeed, 5.0);
                game::collide();
            }
        }
    }

    void Bodies()
    {
        StackTraceFrameGuard frame("qvl_Object_multiblock_bench_1", 1);
        for (int f = 0; f < kFrames; ++f) {
            for (CInstance* b : bodies) {
                kit::ScopeGuard scope(b, b, &frame.frame, nullptr);
                game::anon_40_4_40_qvl_Object_obj_destructible_multiblock_Create_0();
                game::anon_40_5_40_qvl_Object_obj_destructible_multiblock_Create_0();
            }
        }
    }

    void Actors()
    {
        StackTraceFrameGuard frame("qvl_Object_multiblock_bench_2", 1);
        for (int f = 0; f < kFrames; ++f) {
            for (CInstance* a : actors) {
                kit::ScopeGuard scope(a, a, &frame.frame, nullptr);
                vspd = kRestingSpeed;
                game::collide();
            }
        }
    }

    std::string folder;
    std::vector<CInstance*> bodies, actors;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_RestingMultiblocks(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Bodies();
    st.SetItemsProcessed(st.iterations() * kBodies * kFrames);
}
BENCHMARK(BM_RestingMultiblocks);

void BM_ActorsCollide(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Actors();
    st.SetItemsProcessed(st.iterations() * kBodies * kFrames);
}
BENCHMARK(BM_ActorsCollide);

// The shortest of many passes of each, taken in turn.
void BM_MultiblockRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double bodies = 1e30, actors = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            bodies = std::min(bodies, BestSeconds(1, [&] { w.Bodies(); }));
            actors = std::min(actors, BestSeconds(1, [&] { w.Actors(); }));
        }
        st.counters["vs_collide"] = bodies / actors;
        std::printf("%d resting multiblocks' update and movement-finished callbacks: %.2fx of %d actors moved by "
                    "collide() at the same speed (target 2x)\n",
                    kBodies, bodies / actors, kBodies);
    }
}
BENCHMARK(BM_MultiblockRatio)->Iterations(1);

} // namespace
