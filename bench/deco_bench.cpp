// The decoration layers and blocks of a level view: 100 decoration props
// (half of them outside the view, culled), 3 parallax blocks with an onion
// each, 2 decoration layers, a foreground parallax with the player's
// silhouette and an order keeper, stepped and drawn for 300 frames of a
// panning camera, against the same instances drawn with a plain draw_self
// and no Step, in the same run, on the sample game started headless
// (target within 2x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/GameCamera.h"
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

constexpr int kProps = 100, kBlocks = 3, kFrames = 300, kPasses = 3;
constexpr double kLeft = 2000, kTop = 2000, kViewW = 320, kViewH = 180;

kit::Var cam_factor{"cam_factor"}, move_func{"move_func"}, image_xscale{"image_xscale"},
    bg_depth{"bg_depth"}, always_update_cbs{"always_update_cbs"}, sprite_index{"sprite_index"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    draw_self{"draw_self"};

struct World {
    World()
    {
        folder = StartSampleGame("deco_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    template <class Body>
    static void AsGlobal(const char* unit, const Body& body)
    {
        bench_game::AsGlobal("deco_bench", unit, body);
    }

    void Build()
    {
        AsGlobal("qvl_Object_deco_bench_0", [&] {
            using namespace kit;
            const Value layer = layer_create(0, "deco_bench"_s);
            layer_create(-100, "FrontFar"_s);
            layer_create(-200, "FrontProps"_s);
            for (int i = 0; i < kProps; ++i) {
                // Every other prop lies far below the view.
                const double px = kLeft + (i % 25) * 14.0, py = kTop + 40 + (i / 25) * 30.0 + (i % 2) * 4000;
                const Value p = instance_create_layer(px, py, layer, game::obj_deco_prop,
                                                      Struct({{cam_factor, i % 3 == 0 ? 0.8 : 1.3}}));
                // What the plain peer draws with draw_self.
                p[sprite_index] = game::spr_deco_default;
                Keep(p, drawn);
            }
            for (int i = 0; i < kBlocks; ++i) {
                const double bx = kLeft + 40 + i * 100.0, by = kTop + 120;
                const Value b = instance_create_layer(
                    bx, by, layer, game::obj_parallax_block,
                    Struct({{cam_factor, 1.3 + 0.6 * i}, {image_xscale, 4}}));
                Keep(b, drawn);
                blocks.push_back(drawn.back());
                Keep(instance_create_layer(bx + 24, by - 8, layer, game::obj_onion), drawn);
            }
            Keep(instance_create_layer(0, 0, layer, game::obj_deco_layer), stepped);
            Keep(instance_create_layer(0, 0, layer, game::obj_deco_layer, Struct({{bg_depth, -50}})), stepped);
            Keep(instance_create_layer(0, 0, layer, game::obj_fg_parallax), fg);
            Keep(instance_create_layer(0, 0, layer, game::obj_keep_order), stepped);
            Keep(instance_create_layer(kLeft + 100, kTop + 100, layer, game::obj_tumbo), player);
        });
    }

    static void Keep(const kit::Value& v, std::vector<CInstance*>& into)
    {
        into.push_back(Object_AsInstance(TargetObject(v)));
    }

    void Camera(int f)
    {
        AsGlobal("qvl_Object_deco_bench_1", [&] {
            using namespace kit;
            const double cx = kLeft + (f % 100) * 3.0, cy = kTop;
            MoveGameCamera(cx, cy, kViewW, kViewH);
        });
    }

    // The decoration's frames: the blocks' moves, the End Steps and Steps,
    // then every Draw.
    void Decorated()
    {
        StackTraceFrameGuard frame("qvl_Object_deco_bench_2", 1);
        for (int f = 0; f < kFrames; ++f) {
            Camera(f);
            for (CInstance* b : blocks) {
                kit::ScopeGuard scope(b, b, &frame.frame, nullptr);
                game::Object_obj_parallax_block_Step_1();
                move_func();
            }
            for (CInstance* s : stepped) {
                kit::ScopeGuard scope(s, s, &frame.frame, nullptr);
                if (s->i_objectindex == game::obj_keep_order.index) {
                    game::Object_obj_keep_order_Step_2();
                } else {
                    game::Object_obj_deco_layer_Step_2();
                }
            }
            for (CInstance* s : fg) {
                kit::ScopeGuard scope(s, s, &frame.frame, nullptr);
                game::Object_obj_fg_parallax_Step_0();
                game::Object_obj_fg_parallax_Draw_0();
            }
            for (CInstance* d : drawn) {
                kit::ScopeGuard scope(d, d, &frame.frame, nullptr);
                if (d->i_objectindex == game::obj_deco_prop.index) {
                    game::Object_obj_deco_prop_Draw_0();
                } else if (d->i_objectindex == game::obj_parallax_block.index) {
                    game::Object_obj_parallax_block_Draw_0();
                } else {
                    draw_self();
                }
            }
        }
        ClearQueue();
    }

    // The same instances drawn plainly, nothing stepped.
    void Plain()
    {
        StackTraceFrameGuard frame("qvl_Object_deco_bench_3", 1);
        for (int f = 0; f < kFrames; ++f) {
            Camera(f);
            for (auto* list : {&drawn, &stepped, &fg}) {
                for (CInstance* d : *list) {
                    kit::ScopeGuard scope(d, d, &frame.frame, nullptr);
                    draw_self();
                }
            }
        }
    }

    // The moves the blocks' Begin Steps queued for the manager.
    void ClearQueue()
    {
        AsGlobal("qvl_Object_deco_bench_4", [] {
            using namespace kit;
            const Value manager = game::QV;
            manager[always_update_cbs] = Array();
        });
    }

    std::string folder;
    std::vector<CInstance*> drawn, stepped, fg, player, blocks;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_DecorationSteppedAndDrawn(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Decorated(); }));
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_DecorationSteppedAndDrawn)->Iterations(2)->UseManualTime();

void BM_SameInstancesDrawnPlainly(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Plain(); }));
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_SameInstancesDrawnPlainly)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_DecorationRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double decorated = 1e30, plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            decorated = std::min(decorated, BestSeconds(1, [&] { w.Decorated(); }));
            plain = std::min(plain, BestSeconds(1, [&] { w.Plain(); }));
        }
        st.counters["vs_plain"] = decorated / plain;
        std::printf("%d props (half culled), %d parallax blocks, 2 decoration layers, the foreground and the keeper "
                    "stepped and drawn %d frames: %.2fx of the same instances drawn plainly (target 2x)\n",
                    kProps, kBlocks, kFrames, decorated / plain);
    }
}
BENCHMARK(BM_DecorationRatio)->Iterations(1);

} // namespace
