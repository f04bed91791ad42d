// A vector sprite frame of 5,000 triangles drawn 20 times a pass, from the
// mesh cache (one indexed draw of vertices kept on the device, shared
// corners stored once, under the frame's matrix) against the direct path
// (every corner transformed and coloured into the draw batch and uploaded;
// vector_sprite_cache_limit(0)), measured in the same run on the offscreen
// device, each pass waiting for the device. Either way a pass is 20 draw
// calls. The cached benchmark reports "speedup_vs_direct": the direct
// path's best time divided by the cache's (target: at least 5). On Mesa's
// software rasteriser both paths also pay the same triangle setup, binning
// and rasterising on the processor (the bulk of either pass), which bounds
// the ratio from above.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"
#include "tools/datafile/VectorPayloadWriter.h"

namespace {

constexpr int32_t Side = 256;
constexpr int32_t Triangles = 5000;
constexpr int32_t DrawsPerPass = 20;
constexpr int64_t CacheLimit = 33554432;

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    CSprite sprite;

    Setup()
    {
        RunnerState_MarkMainThread();
        system = OpenBenchDeviceInFrame(Side, Side);
        Sprite_NoCull = true;
        // 2,500 cells of 50 x 50, each two triangles of its own colour.
        std::vector<float> corners;
        for (int32_t cell = 0; cell < Triangles / 2; ++cell) {
            const float x = float(cell % 50) * 4, y = float(cell / 50) * 4;
            corners.insert(corners.end(), {x, y, x + 4, y, x + 4, y + 4, x, y, x + 4, y + 4, x, y + 4});
        }
        VectorPayload payload;
        payload.shapes = {VectorPayload_SolidShape(corners, 0xFF3080C0u)};
        payload.durations = {1.0f};
        const std::vector<uint8_t> bytes = VectorPayload_WriteVector(payload, 4);
        std::string error;
        if (!sprite.LoadVectorData(bytes.data(), uint32_t(bytes.size()), 0, 0, 4, &error)) std::abort();
    }
};

Setup& S()
{
    static Setup setup;
    return setup;
}

float g_Scale = 1.1f;

void Pass()
{
    Setup& s = S();
    for (int32_t i = 0; i < DrawsPerPass; ++i)
        s.sprite.Draw(0.0f, float(i % 5) * 8, float(i % 7) * 6, g_Scale, g_Scale, float(i * 17 % 360), 0xFFFFFF, 1.0f);
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
    ++MainLoop_FrameCounter;
}

void Cached()
{
    VectorSpriteCache_SetLimit(CacheLimit);
    Pass();
}

void Direct()
{
    VectorSpriteCache_SetLimit(0);
    Pass();
}

// Arg: the zoom in hundredths. At 110 the frame covers most of the target;
// at 10 it covers a few pixels, so the device's fill work drops out and
// what remains is the per-vertex work of each path.
void BM_VectorFrame_Cached_5000(benchmark::State& state)
{
    g_Scale = float(state.range(0)) / 100.0f;
    for (auto _ : state) Cached();
    state.counters["speedup_vs_direct"] = BestSeconds(10, Direct) / BestSeconds(10, Cached);
}

void BM_VectorFrame_Direct_5000(benchmark::State& state)
{
    g_Scale = float(state.range(0)) / 100.0f;
    for (auto _ : state) Direct();
}

BENCHMARK(BM_VectorFrame_Cached_5000)->Arg(110)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorFrame_Direct_5000)->Arg(110)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
