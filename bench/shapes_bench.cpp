// The front end's background shapes: 99 obj_shapes updated (wobble, drift,
// the bounce test against the others, the camera ride, the view wrap) and
// drawn (shadow and shape) for 300 frames of a panning camera, against the
// same 99 instances each drawing its sprite twice with draw_sprite_ext and
// no update, in the same run, on the sample game started headless (target
// within 2x). Each pass starts on a finished frame: what the one before drew
// is drawn and waited for untimed, so neither side pays for the other's
// vertices. The 99 are the room's only shapes, and both sides draw every
// sprite inside the view.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/RunAs.h"
#include "bench/GameCamera.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "game/kit/Primitives.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "host/gfx/GfxDevice.h"

namespace {

constexpr int kShapes = 99, kFrames = 300, kPasses = 3;
constexpr double kViewW = 256, kViewH = 144;

kit::Var Update{"Update"}, sprite_index{"sprite_index"}, x{"x"}, y{"y"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    instance_destroy{"instance_destroy"}, instance_number{"instance_number"};

struct World {
    World()
    {
        folder = StartSampleGame("shapes_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    template <class Body>
    static void AsGlobal(const char* unit, const Body& body)
    {
        RunAs(Object_AsInstance(GlobalObject), unit, body);
    }

    void Build()
    {
        AsGlobal("qvl_Object_shapes_bench_0", [&] {
            using namespace kit;
            // The title room's own field of shapes goes first: the shapes
            // bounce off every shape, and the measure is of these 99 alone.
            instance_destroy(game::obj_shapes);
            const Value layer = layer_create(0, "shapes_bench"_s);
            // An 11 x 9 grid over the view, as a spawner lays it.
            for (int i = 0; i < kShapes; ++i) {
                const double px = (i % 11) * kViewW / 11 + 8, py = (i / 11) * kViewH / 9 + 8;
                const Value s = instance_create_layer(px, py, layer, game::obj_shapes);
                shapes.push_back(Object_AsInstance(TargetObject(s)));
            }
            if (instance_number(game::obj_shapes).Int() != kShapes) {
                std::fprintf(stderr, "the bench's shapes are not the only ones in the room\n");
                std::exit(1);
            }
        });
    }

    static double CameraX(int f) { return (f % 100) * 2.0; }
    static double CameraY(int f) { return (f % 50) * 1.0; }

    void Camera(int f)
    {
        AsGlobal("qvl_Object_shapes_bench_1", [&] { MoveGameCamera(CameraX(f), CameraY(f), kViewW, kViewH); });
    }

    void Shapes()
    {
        StackTraceFrameGuard frame("qvl_Object_shapes_bench_2", 1);
        for (int f = 0; f < kFrames; ++f) {
            Camera(f);
            for (CInstance* s : shapes) {
                kit::ScopeGuard scope(s, s, &frame.frame, nullptr);
                const kit::Value update = Update;
                update();
            }
            for (CInstance* s : shapes) {
                kit::ScopeGuard scope(s, s, &frame.frame, nullptr);
                game::Object_obj_shapes_Draw_0();
            }
        }
    }

    // The peer: each instance draws its sprite twice, a shadow and itself,
    // at its place on the screen as the shapes keep theirs: moved by the
    // camera's travel since the pass began, so that every draw lands in
    // the view as every shape's does (a draw out of the view costs almost
    // nothing, and the peer's would fall out of it as the camera pans).
    // It draws through the kit's direct draw, as the shapes' own Draw does,
    // so that neither side pays the built-in's call where the other does not.
    void Plain()
    {
        StackTraceFrameGuard frame("qvl_Object_shapes_bench_3", 1);
        double startX = 0, startY = 0;
        AsGlobal("qvl_Object_shapes_bench_4", [&] {
            const kit::Value manager = game::QV;
            startX = kit::Value(manager[game_camera::cam_x]).Real();
            startY = kit::Value(manager[game_camera::cam_y]).Real();
        });
        for (int f = 0; f < kFrames; ++f) {
            Camera(f);
            const double dx = CameraX(f) - startX, dy = CameraY(f) - startY;
            for (CInstance* s : shapes) {
                kit::ScopeGuard scope(s, s, &frame.frame, nullptr);
                const kit::Value spr = sprite_index, px = x + dx, py = y + dy;
                kit::draw_sprite_ext(spr, 0, px + 4, py + 4, 1, 1, 0, 0, 0.5);
                kit::draw_sprite_ext(spr, 0, px, py, 1, 1, 0, 16777215, 1);
            }
        }
    }

    std::string folder;
    std::vector<CInstance*> shapes;
};

World& TheWorld()
{
    static World world;
    return world;
}

// The end of a frame, run between passes: the batch drawn, the device waited
// for and the batch's ring buffers free again for the next pass.
void EndFrame()
{
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

void BM_Shapes(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Shapes(); }, EndFrame));
    st.SetItemsProcessed(st.iterations() * kFrames * kShapes);
}
BENCHMARK(BM_Shapes)->Iterations(3)->UseManualTime();

void BM_PlainDraws(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Plain(); }, EndFrame));
    st.SetItemsProcessed(st.iterations() * kFrames * kShapes);
}
BENCHMARK(BM_PlainDraws)->Iterations(3)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_ShapesRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double shapes = 1e30, plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            shapes = std::min(shapes, BestSeconds(1, [&] { w.Shapes(); }, EndFrame));
            plain = std::min(plain, BestSeconds(1, [&] { w.Plain(); }, EndFrame));
        }
        st.counters["vs_plain_draws"] = shapes / plain;
        std::printf("%d background shapes updated and drawn over %d frames: %.2fx of the same instances drawing their "
                    "sprite twice (target 2x)\n",
                    kShapes, kFrames, shapes / plain);
    }
}
BENCHMARK(BM_ShapesRatio)->Iterations(1);

} // namespace
