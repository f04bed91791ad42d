// 10,000 CSprite::Draw calls of a rotated, scaled, tinted bitmap sprite
// (frame choice, culling, the page entry's quad into the draw batch) against
// the same quads written straight into the batch, measured in the same run
// on the offscreen device, each frame waiting for the device. The sprite benchmark
// reports "vs_direct": its best time divided by the direct writes' (target:
// at most 1.5).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int32_t Side = 512;
constexpr int32_t Draws = 10000;
constexpr int32_t PageSide = 64;

float X(int32_t i) { return static_cast<float>((i * 7) % (Side - 32) + 16); }
float Y(int32_t i) { return static_cast<float>((i * 13) % (Side - 32) + 16); }
float Degrees(int32_t i) { return static_cast<float>((i * 37) % 360); }
uint32_t Tint(int32_t i) { return static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF); }

struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    TexturePageEntry entry{};
    CSprite sprite;
    NativeTexture* page = nullptr;

    Setup()
    {
        system = OpenBenchDeviceInFrame(Side, Side);
        std::vector<uint32_t> pixels(PageSide * PageSide, 0xFF8040C0u);
        const int32_t id = GR_Texture_CreateFromPixels(PageSide, PageSide, pixels.data(), PageSide * PageSide * 4,
                                                       SurfaceFormat_RGBA8, 0);
        // A 16 x 16 frame trimmed to 14 x 12 at (1, 2), origin at its centre.
        entry = {8, 8, 14, 12, 1, 2, 14, 12, 16, 16, static_cast<int16_t>(id)};
        page = GR_Texture_GetNative(id);
        sprite.width = 16;
        sprite.height = 16;
        sprite.originX = 8;
        sprite.originY = 8;
        sprite.frames = static_cast<TexturePageEntry**>(MemoryManager_Alloc(sizeof(TexturePageEntry*), __FILE__, __LINE__, true));
        sprite.frames[0] = &entry;
        sprite.frameCount = 1;
        sprite.ComputeCullRadius();
    }
};

Setup& S()
{
    static Setup setup;
    return setup;
}

// Each frame waits for the device, so neither side's timing carries the
// other's rendering still under way.
void EndFrame()
{
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

void SpriteDraws()
{
    Setup& s = S();
    for (int32_t i = 0; i < Draws; ++i) s.sprite.Draw(0.0f, X(i), Y(i), 1.5f, 1.5f, Degrees(i), Tint(i), 1.0f);
    EndFrame();
}

// The quads CSprite::Draw makes, computed and written here directly.
void DirectQuads()
{
    Setup& s = S();
    const TexturePageEntry& e = s.entry;
    const float u0 = float(e.x) / PageSide, v0 = float(e.y) / PageSide;
    const float u1 = float(e.x + e.width) / PageSide, v1 = float(e.y + e.height) / PageSide;
    const float left = (e.xOffset - 8) * 1.5f, top = (e.yOffset - 8) * 1.5f;
    const float right = left + e.cropWidth * 1.5f, bottom = top + e.cropHeight * 1.5f;
    for (int32_t i = 0; i < Draws; ++i) {
        const float a = Degrees(i) * 3.1415927f / 180.0f;
        const float c = std::cos(a), sn = std::sin(a);
        const float x = X(i), y = Y(i);
        const uint32_t colour = 0xFF000000u | Tint(i);
        auto at = [&](float px, float py, float u, float v) {
            return Vertex{u, v, colour, x + px * c + py * sn, y - px * sn + py * c, 0.0f};
        };
        auto* q = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleList, s.page, VertexFormat_Textured, 6));
        q[0] = at(left, top, u0, v0);
        q[1] = at(right, top, u1, v0);
        q[2] = at(right, bottom, u1, v1);
        q[3] = q[2];
        q[4] = at(left, bottom, u0, v1);
        q[5] = q[0];
    }
    EndFrame();
}

void BM_Sprite_Draw_10000(benchmark::State& state)
{
    for (auto _ : state) SpriteDraws();
    state.counters["vs_direct"] = BestSeconds(10, SpriteDraws) / BestSeconds(10, DirectQuads);
}

void BM_Direct_Quads_10000(benchmark::State& state)
{
    for (auto _ : state) DirectQuads();
}

BENCHMARK(BM_Sprite_Draw_10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Quads_10000)->Unit(benchmark::kMillisecond);

} // namespace
