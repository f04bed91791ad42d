// The decoration layers and blocks of a level view: 100 decoration props
// (half of them outside the view, culled), 3 parallax blocks with an onion
// each, 40 swaying plants, 30 pulsing lights, 200 fluttering leaves kept
// alive in a force field's lasting area, 2 decoration layers, a foreground
// parallax with the player's silhouette and an order keeper, stepped and
// drawn for 300 frames of a panning camera, against the same instances
// drawn with a plain draw_self and no Step, in the same run, on the sample
// game started headless (target within 2x). Each frame applies the panned
// camera's view, as the draw pass does, so that what is in the view is
// drawn and the rest culled on both sides; draws are batched as the game
// batches them, the picture is not rasterized (it is not this bench's).
// Each pass ends by submitting its last batch, and starts on a finished
// frame: what the pass before drew is waited for untimed, so neither side
// pays for the other's drawing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bench/BestOf.h"
#include "bench/GameCamera.h"
#include "bench/GameCode.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "host/gfx/GfxDevice.h"

namespace {

constexpr int kProps = 100, kBlocks = 3, kPlants = 40, kLights = 30, kLeaves = 200, kFrames = 300, kPasses = 3;
constexpr double kLeft = 2000, kTop = 2000, kViewW = 320, kViewH = 180;
// The leaves' rows, and the speeds they drift at: at most 0.6 a step, so
// 180 px in a pass, which the lasting area round them allows for.
constexpr int kLeafRow = 40;
constexpr double kLeafSpeed = 0.3, kLeafSpeedStep = 0.1;

kit::Var cam_factor{"cam_factor"}, move_func{"move_func"}, image_xscale{"image_xscale"},
    image_yscale{"image_yscale"}, bg_depth{"bg_depth"}, always_update_cbs{"always_update_cbs"},
    sprite_index{"sprite_index"}, angle{"angle"}, Update{"Update"}, fx_obj{"fx_obj"}, hspd{"hspd"},
    vspd{"vspd"}, xscale{"xscale"}, shrink{"shrink"}, x{"x"}, y{"y"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    draw_self{"draw_self"}, instance_number{"instance_number"}, instance_exists{"instance_exists"},
    camera_apply{"camera_apply"}, view_get_camera{"view_get_camera"};

// The objects whose instances the bench adds, and how many of each.
struct Census {
    const kit::ObjectAsset& object;
    int made;
};
const Census kCensus[] = {{game::obj_plant, kPlants},
                          {game::obj_light, kLights - kLights / 3},
                          {game::obj_light_1, kLights / 3},
                          {game::obj_leaf, kLeaves}};

// The end of a frame, run untimed before each pass.
void EndFrame()
{
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

struct World {
    World()
    {
        folder = StartSampleGame("deco_bench", LH_GAME_DATA, 10);
        GR_Surface_SkipSceneRasterizing(true);
        Build();
        EndFrame();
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
            for (const Census& c : kCensus) before.push_back(instance_number(c.object).Int());
            for (int i = 0; i < kPlants; ++i) {
                // Along the floor by the player, each bent as a player
                // walking through would leave it, so it swings back.
                const Value p = instance_create_layer(kLeft + i * 15.0, kTop + 80, layer, game::obj_plant);
                p[angle] = (i % 2 == 0 ? 1.0 : -1.0) * (4 + (i % 5) * 4);
                Keep(p, drawn);
                updated.push_back(drawn.back());
            }
            for (int i = 0; i < kLights; ++i) {
                const Value l = instance_create_layer(kLeft + 10 + i * 20.0, kTop + 20 + (i % 3) * 30.0, layer,
                                                      i % 3 == 2 ? game::obj_light_1 : game::obj_light);
                Keep(l, drawn);
                updated.push_back(drawn.back());
            }
            // The lasting area the leaves drift in, round all of them and
            // their drift: the field's 16 px square, scaled about its middle.
            instance_create_layer(kLeft + 300, kTop + 80, layer, game::obj_directed_force_emitter,
                                  Struct({{fx_obj, game::obj_leaf}, {image_xscale, 64}, {image_yscale, 36}}));
            for (int i = 0; i < kLeaves; ++i) {
                const double lx = kLeft + (i % kLeafRow) * 15.0, ly = kTop + 10 + (i / kLeafRow) * 35.0;
                const double a = i * 0.7, s = kLeafSpeed + (i % 4) * kLeafSpeedStep;
                const Value l = instance_create_layer(lx, ly, layer, game::obj_leaf);
                // As the field's spawns would, each given its motion once made.
                l[hspd] = s * std::cos(a);
                l[vspd] = s * std::sin(a);
                Keep(l, drawn);
                leaves.push_back(drawn.back());
                leaf_refs.push_back(l);
                leaf_starts.push_back({lx, ly});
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

    // The frame's camera, and its view applied as the draw pass applies it:
    // the engine culls each sprite against the view applied last.
    void Camera(int f)
    {
        AsGlobal("qvl_Object_deco_bench_1", [&] {
            using namespace kit;
            const double cx = kLeft + (f % 100) * 3.0, cy = kTop;
            MoveGameCamera(cx, cy, kViewW, kViewH);
            camera_apply(view_get_camera(0));
        });
    }

    // The decoration's frames: the blocks' moves, the plants' and lights'
    // updates, the leaves' Steps, the End Steps and Steps, then every Draw.
    void Decorated(int frames = kFrames)
    {
        StackTraceFrameGuard frame("qvl_Object_deco_bench_2", 1);
        for (int f = 0; f < frames; ++f) {
            Camera(f);
            for (CInstance* b : blocks) {
                kit::ScopeGuard scope(b, b, &frame.frame, nullptr);
                game::Object_obj_parallax_block_Step_1();
                move_func();
            }
            for (CInstance* u : updated) {
                kit::ScopeGuard scope(u, u, &frame.frame, nullptr);
                Update();
            }
            for (CInstance* l : leaves) {
                kit::ScopeGuard scope(l, l, &frame.frame, nullptr);
                game::Object_obj_leaf_Step_0();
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
                const int32_t o = d->i_objectindex;
                if (o == game::obj_deco_prop.index) {
                    game::Object_obj_deco_prop_Draw_0();
                } else if (o == game::obj_parallax_block.index) {
                    game::Object_obj_parallax_block_Draw_0();
                } else if (o == game::obj_leaf.index) {
                    game::Object_obj_leaf_Draw_0();
                } else if (o == game::obj_plant.index) {
                    game::Object_obj_plant_Draw_0();
                } else if (o == game::obj_light.index) {
                    game::Object_obj_light_Draw_0();
                } else if (o == game::obj_light_1.index) {
                    game::Object_obj_light_1_Draw_0();
                } else {
                    draw_self();
                }
            }
        }
        ClearQueue();
        GR_Batch_Flush();
    }

    // The same instances drawn plainly, nothing stepped.
    void Plain(int frames = kFrames)
    {
        StackTraceFrameGuard frame("qvl_Object_deco_bench_3", 1);
        for (int f = 0; f < frames; ++f) {
            Camera(f);
            for (auto* list : {&drawn, &stepped, &fg}) {
                for (CInstance* d : *list) {
                    kit::ScopeGuard scope(d, d, &frame.frame, nullptr);
                    draw_self();
                }
            }
        }
        GR_Batch_Flush();
    }

    // Between timed passes: the frame ended (the device waited for, the
    // batch's ring buffers free again), and the leaves back where they
    // started, with a fresh trail, so that every pass drifts them the same
    // way inside their lasting area and draws their first 100 frames' trails.
    void Renew()
    {
        EndFrame();
        StackTraceFrameGuard frame("qvl_Object_deco_bench_5", 1);
        for (size_t i = 0; i < leaves.size(); ++i) {
            kit::ScopeGuard scope(leaves[i], leaves[i], &frame.frame, nullptr);
            x = leaf_starts[i].first;
            y = leaf_starts[i].second;
            shrink = 1;
        }
    }

    // Whether the plants, lights and leaves are all still there, every leaf
    // unworn (it never left its lasting area): else what is wrong.
    std::string Missing()
    {
        std::string wrong;
        AsGlobal("qvl_Object_deco_bench_6", [&] {
            using namespace kit;
            for (size_t i = 0; i < std::size(kCensus); ++i) {
                const int64_t n = instance_number(kCensus[i].object).Int();
                if (n != before[i] + kCensus[i].made) {
                    wrong = "object " + std::to_string(kCensus[i].object.index) + " has " + std::to_string(n) +
                            " instances, not " + std::to_string(before[i] + kCensus[i].made);
                    return;
                }
            }
            for (size_t i = 0; i < leaf_refs.size(); ++i) {
                const Value& leaf = leaf_refs[i];
                if (!instance_exists(leaf).Truth() || Value(leaf[xscale]) != Value(1)) {
                    wrong = "leaf " + std::to_string(i) + " wore away outside its lasting area";
                    return;
                }
            }
        });
        return wrong;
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
    std::vector<CInstance*> drawn, stepped, fg, player, blocks, updated, leaves;
    std::vector<int64_t> before;
    std::vector<kit::Value> leaf_refs;
    std::vector<std::pair<double, double>> leaf_starts;
};

World& TheWorld()
{
    static World world;
    return world;
}

// The vertices the device was given for one frame of a side.
uint64_t OneFrameVertices(World& w, bool decorated)
{
    EndFrame();
    const uint64_t before = GR_D3D_Device->Stats().verticesDrawn;
    if (decorated) {
        w.Decorated(1);
        w.Renew();
    } else {
        w.Plain(1);
        EndFrame();
    }
    return GR_D3D_Device->Stats().verticesDrawn - before;
}

// Empty when both sides draw: a side whose every sprite is culled (no view
// applied where the instances are) would time no drawing at all.
const std::string& NotDrawn(World& w)
{
    static const std::string wrong = [&w] {
        const uint64_t decorated = OneFrameVertices(w, true), plain = OneFrameVertices(w, false);
        std::printf("One frame: the decoration %llu vertices, the plain draw_self %llu vertices\n",
                    static_cast<unsigned long long>(decorated), static_cast<unsigned long long>(plain));
        return decorated == 0 || plain == 0 ? std::string("a side draws nothing in the view") : std::string();
    }();
    return wrong;
}

// Whether every instance the bench made is still there to be drawn, and
// both sides draw; the benchmark fails when not.
bool Checked(benchmark::State& st, World& w)
{
    std::string wrong = NotDrawn(w);
    if (wrong.empty()) wrong = w.Missing();
    if (!wrong.empty()) st.SkipWithError(wrong.c_str());
    return wrong.empty();
}

void BM_DecorationSteppedAndDrawn(benchmark::State& st)
{
    World& w = TheWorld();
    if (!Checked(st, w)) return;
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Decorated(); }, [&] { w.Renew(); }));
    st.SetItemsProcessed(st.iterations() * kFrames);
    Checked(st, w);
}
BENCHMARK(BM_DecorationSteppedAndDrawn)->Iterations(2)->UseManualTime();

void BM_SameInstancesDrawnPlainly(benchmark::State& st)
{
    World& w = TheWorld();
    if (!Checked(st, w)) return;
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Plain(); }, EndFrame));
    st.SetItemsProcessed(st.iterations() * kFrames);
    Checked(st, w);
}
BENCHMARK(BM_SameInstancesDrawnPlainly)->Iterations(2)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_DecorationRatio(benchmark::State& st)
{
    World& w = TheWorld();
    if (!Checked(st, w)) return;
    for (auto _ : st) {
        double decorated = 1e30, plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            decorated = std::min(decorated, BestSeconds(1, [&] { w.Decorated(); }, [&] { w.Renew(); }));
            plain = std::min(plain, BestSeconds(1, [&] { w.Plain(); }, EndFrame));
        }
        if (!Checked(st, w)) return;
        st.counters["vs_plain"] = decorated / plain;
        std::printf("%d props (half culled), %d parallax blocks, %d plants, %d lights, %d leaves, 2 decoration "
                    "layers, the foreground and the keeper stepped and drawn %d frames: %.2fx of the same instances "
                    "drawn plainly (target 2x)\n",
                    kProps, kBlocks, kPlants, kLights, kLeaves, kFrames, decorated / plain);
    }
}
BENCHMARK(BM_DecorationRatio)->Iterations(1);

} // namespace
