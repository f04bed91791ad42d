// The torv pools pass (both quad passes and both pool surfaces) for 200
// straight torv surfaces in view, against BuildPoolsBuffer's plain path for
// 200 ordinary pools in view, in the same run, headless, in a playing room
// of the sample game (camera 320 x 180). Surfaces and pools have the same
// 32 x 16 box and warble at their top only. Each pass ends by reading a pixel
// of the pool surface back, so the GPU's share is in both. The ratio is
// printed against the target of at most 4x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kSurfaces = 200;
constexpr int kCalls = 20;
constexpr int kPasses = 31;

kit::Var water_controls{"water_controls"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"},
    pool_surf{"pool_surf"}, GetSurface{"GetSurface"}, BuildPoolsBuffer{"BuildPoolsBuffer"},
    sprite_index{"sprite_index"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    image_angle{"image_angle"}, warble_top{"warble_top"}, warble_bottom{"warble_bottom"},
    warble_left{"warble_left"}, warble_right{"warble_right"};
kit::Builtin room_goto{"room_goto"}, instance_create_depth{"instance_create_depth"},
    instance_deactivate_object{"instance_deactivate_object"}, instance_activate_object{"instance_activate_object"},
    surface_getpixel{"surface_getpixel"}, string_of{"string"}, gpu_set_blendenable{"gpu_set_blendenable"},
    gpu_set_ztestenable{"gpu_set_ztestenable"};

CInstance* FindManager()
{
    for (const InstanceLink* link = CurrentRoom->m_Active.sentinel.next; link != &CurrentRoom->m_Active.sentinel;
         link = link->next) {
        if (link->instance->i_objectindex == game::QV.index && link->instance->IsLive()) return link->instance;
    }
    return nullptr;
}

// Runs body as game code with the game manager as self.
template <class Body>
void On(const Body& body)
{
    CInstance* qv = FindManager();
    CInstance* self = qv != nullptr ? qv : Object_AsInstance(GlobalObject);
    StackTraceFrameGuard frame("qvl_Object_torv_water_bench_0", 1);
    kit::ScopeGuard scope(self, self, &frame.frame, nullptr);
    kit::try_catch(body, [](const kit::Value& e) {
        const kit::Value text = e.IsStruct() ? kit::struct_get(e, kit::Value::String("longMessage")) : e;
        std::fprintf(stderr, "script error in the bench: %s\n", string_of(text).Text());
        std::exit(1);
    });
}

struct Game {
    Game()
    {
        folder = StartSampleGame("torv_water_bench", LH_GAME_DATA, 60);
        On([] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 30; ++i) MainLoop_Tick();
        if (FindManager() == nullptr) {
            std::fprintf(stderr, "no game manager\n");
            std::exit(1);
        }
        // A corner of the room of its own, away from the room's own things:
        // 200 straight torv surfaces and 200 pools, each 32 x 16 pixels, on a
        // 20 x 10 grid over the view. Only one kind is active at a time.
        On([&] {
            cam_x = kAway;
            cam_y = kAway;
            cam_w = 320;
            cam_h = 180;
            for (int i = 0; i < kSurfaces; ++i) {
                const double px = kAway + 8 + 16 * (i % 20), py = kAway + 9 + 18 * (i / 20);
                const kit::Value s = instance_create_depth(px, py, 0, game::obj_water_torv);
                s[sprite_index] = game::spr_solid;
                s[image_xscale] = 4;
                s[image_yscale] = 2;
                s[image_angle] = (i % 3) * 15;
                // Like for like: a pool's water warbles at its top, and so
                // does each surface's.
                s[warble_top] = true;
                for (const kit::Var* side : {&warble_bottom, &warble_left, &warble_right}) s[*side] = false;
                torv.push_back(s.Int());
                const kit::Value p = instance_create_depth(px, py, 0, game::obj_water);
                p[sprite_index] = game::spr_solid;
                p[image_xscale] = 2;
                p[image_yscale] = 1;
                pools.push_back(p.Int());
            }
            const kit::Value r = water_controls;
            r[GetSurface]();
        });
    }
    ~Game() { std::filesystem::remove_all(folder); }

    // Only the given kind active.
    void Only(bool torvKind)
    {
        On([&] {
            for (const int id : torvKind ? pools : torv) instance_deactivate_object(id);
            for (const int id : torvKind ? torv : pools) instance_activate_object(id);
        });
    }

    static constexpr double kAway = 30000;
    std::string folder;
    std::vector<int> torv, pools;
};

Game& TheGame()
{
    static Game game;
    return game;
}

// kCalls pool stages of the water renderer with blending off (as its
// callers run them), then a pixel read back.
void PoolStages(bool torvKind)
{
    On([&] {
        const kit::Value r = water_controls;
        gpu_set_ztestenable(false);
        gpu_set_blendenable(false);
        for (int i = 0; i < kCalls; ++i) {
            if (torvKind) {
                game::water_torv_pools(r, Game::kAway + 0.5, Game::kAway + 0.5);
            } else {
                r[BuildPoolsBuffer](Game::kAway + 0.5, Game::kAway + 0.5);
            }
        }
        gpu_set_blendenable(true);
        gpu_set_ztestenable(true);
        surface_getpixel(r[pool_surf], 1, 1);
    });
}

double Best(bool torvKind)
{
    TheGame().Only(torvKind);
    return BestSeconds(1, [&] { PoolStages(torvKind); });
}

void BM_TorvPools200(benchmark::State& state)
{
    TheGame().Only(true);
    for (auto _ : state) PoolStages(true);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_TorvPools200);

void BM_PlainPools200(benchmark::State& state)
{
    TheGame().Only(false);
    for (auto _ : state) PoolStages(false);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_PlainPools200);

// The shortest of many passes of each, taken in turn.
void BM_TorvPoolsRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double torv = 1e30, plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            plain = std::min(plain, Best(false));
            torv = std::min(torv, Best(true));
        }
        state.counters["vs_plain"] = torv / plain;
        std::printf("water_torv_pools for %d straight torv surfaces in view: %.2fx of BuildPoolsBuffer's plain path "
                    "for %d pools (%.3f ms against %.3f ms a call; target at most 4x)\n",
                    kSurfaces, torv / plain, kSurfaces, torv * 1000.0 / kCalls, plain * 1000.0 / kCalls);
    }
}
BENCHMARK(BM_TorvPoolsRatio)->Iterations(1);

} // namespace
