// The reactive tile layer in assemble mode over a 200 x 60 tilemap of
// islands, ten bumps running at every frame (a new island hit whenever one
// ends): its End Step and its Draw, against the engine drawing the same
// tilemap, in the same run, headless on the sample game. Each pass ends by
// reading a pixel back, so the GPU's share is in both. Target: at most 2x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

using namespace kit;

constexpr int kWidth = 200, kHeight = 60;
constexpr int kBumps = 10;
constexpr int kFrames = 20;
constexpr int kPasses = 15;

const Var lyr{"lyr"}, asm_on{"asm"}, tint_mode{"tint_mode"}, bumps{"bumps"}, hit_tiles{"hit_tiles"},
    hb_done{"hb_done"}, tm{"tm"};
const GlobalVar application_surface{"application_surface"};
const Builtin layer_create{"layer_create"}, layer_tilemap_create{"layer_tilemap_create"},
    tilemap_set{"tilemap_set"}, instance_create_layer{"instance_create_layer"},
    surface_set_target{"surface_set_target"}, surface_reset_target{"surface_reset_target"},
    surface_getpixel{"surface_getpixel"}, draw_tilemap{"draw_tilemap"}, event_perform{"event_perform"},
    layer_set_visible{"layer_set_visible"};

// The pass-one block of the tile set (5 x 4 with its corners cut): one
// island of 16 cells a colour.
const int kBlock[4][5] = {{-1, 1, 2, 3, -1}, {24, 25, 26, 27, 28}, {48, 49, 50, 51, 52}, {-1, 73, 74, 75, -1}};

template <class Body>
void On(CInstance* instance, const Body& body)
{
    CInstance* self = instance != nullptr ? instance : Object_AsInstance(GlobalObject);
    StackTraceFrameGuard frame("qvl_Object_reactive_tiles_bench_0", 1);
    ScopeGuard scope(self, self, &frame.frame, nullptr);
    body();
}

struct Game {
    Game()
    {
        folder = StartSampleGame("reactive_tiles_bench", LH_GAME_DATA, 60);
        On(nullptr, [&] {
            const Value layer = layer_create(50, "bench_tiles"_s);
            map = layer_tilemap_create(layer, 0, 0, game::ts_reactive, kWidth, kHeight);
            // Blocks of 6 x 5 cells (one empty row and column between), the
            // colours in turn.
            for (int by = 0; by + 4 <= kHeight; by += 5) {
                for (int bx = 0; bx + 5 <= kWidth; bx += 6) {
                    const int colour = (bx / 6 + by / 5) % 4;
                    for (int r = 0; r < 4; ++r) {
                        for (int c = 0; c < 5; ++c) {
                            if (kBlock[r][c] < 0) continue;
                            tilemap_set(map, kBlock[r][c] + 6 * colour, bx + c, by + r);
                        }
                    }
                }
            }
            game::glint_room();
            layer_create(40, "bench_instances"_s);
            const Value id = instance_create_layer(
                0, 0, "bench_instances"_s, game::obj_block_react,
                Struct({{lyr, "bench_tiles"_s}, {asm_on, true}, {tint_mode, 1}}));
            reactive = FindInstanceById(id.Int());
        });
        if (reactive == nullptr) {
            std::fprintf(stderr, "no reactive layer\n");
            std::exit(1);
        }
        // The first End Step builds the islands, the mesh and the look-up table.
        EndStep();
    }
    ~Game() { std::filesystem::remove_all(folder); }

    void EndStep()
    {
        On(reactive, [] { event_perform(3, 2); });
    }

    // Keeps kBumps bumps running: a punch at the next block whenever fewer run.
    void KeepBumping()
    {
        On(reactive, [&] {
            while (Value(bumps).ArrayLength() < kBumps) {
                const int blocks = kWidth / 6;
                const int bx = (next % blocks) * 6, by = ((next / blocks) % (kHeight / 5)) * 5;
                ++next;
                const double cx = bx * 16 + 40, cy = by * 16 + 24;
                hb_done = Struct({});
                hit_tiles(cx - 4, cy - 4, cx + 4, cy + 4, cx, cy + 20);
            }
        });
    }

    void Draw()
    {
        const int32_t type = EventContext.event_type, number = EventContext.event_number;
        EventContext.event_type = 8;
        EventContext.event_number = 0;
        On(reactive, [] { game::Object_obj_block_react_Draw_0(); });
        EventContext.event_type = type;
        EventContext.event_number = number;
    }

    std::string folder;
    Value map;
    CInstance* reactive = nullptr;
    int next = 0;
};

Game& TheGame()
{
    static Game game;
    return game;
}

void ReadBack()
{
    On(nullptr, [] {
        surface_reset_target();
        surface_getpixel(application_surface, 1, 1);
    });
}

// kFrames frames of the layer: bumps kept running, End Step, Draw.
void LayerFrames()
{
    Game& game = TheGame();
    On(nullptr, [] { surface_set_target(application_surface); });
    for (int i = 0; i < kFrames; ++i) {
        game.KeepBumping();
        game.EndStep();
        game.Draw();
    }
    ReadBack();
}

// kFrames draws of the same tilemap by the engine.
void EngineFrames()
{
    Game& game = TheGame();
    On(nullptr, [&] {
        surface_set_target(application_surface);
        for (int i = 0; i < kFrames; ++i) draw_tilemap(game.map, 0, 0);
    });
    ReadBack();
}

void BM_ReactiveLayerFrames(benchmark::State& state)
{
    for (auto _ : state) LayerFrames();
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ReactiveLayerFrames);

void BM_EngineTilemapDraw(benchmark::State& state)
{
    for (auto _ : state) EngineFrames();
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_EngineTilemapDraw);

// The shortest of many passes of each, taken in turn.
void BM_ReactiveLayerRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double layer = 1e30, engine = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            engine = std::min(engine, BestSeconds(1, EngineFrames));
            layer = std::min(layer, BestSeconds(1, LayerFrames));
        }
        state.counters["vs_engine"] = layer / engine;
        std::printf("Reactive layer End Step + Draw in assemble mode (%d x %d cells, %d bumps): %.2fx of the engine "
                    "drawing the tilemap, %.3f ms against %.3f ms a frame (target at most 2x)\n",
                    kWidth, kHeight, kBumps, layer / engine, layer * 1000.0 / kFrames, engine * 1000.0 / kFrames);
    }
}
BENCHMARK(BM_ReactiveLayerRatio)->Iterations(1);

} // namespace
