// 10,000 rotated, tinted page-entry draws a frame (GR_TPE_DrawExt into the
// draw batch, flush, wait for the GPU) against the same quads drawn with
// SDL_RenderCopyEx by SDL's own OpenGL renderer in the same process, on the
// offscreen video driver. The engine benchmark reports "vs_sdl_gl": its
// frame time divided by SDL's, measured in the same run (target: at most 1.2).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"

namespace {

constexpr int32_t Side = 512;
constexpr int32_t Quads = 10000;
constexpr int32_t PageSide = 64;
// The drawn rectangle of the page: 16 x 16 at (8, 8).
constexpr int16_t EntryX = 8;
constexpr int16_t EntrySize = 16;

// Quad centres run from 8 to 503, because the modulus is 496, so an unrotated 16 x 16 quad stays
// inside the 512 target. For i = 100, 700 % 496 + 8 gives x = 212.
float QuadX(int32_t i) { return static_cast<float>((i * 7) % (Side - 16) + 8); }
float QuadY(int32_t i) { return static_cast<float>((i * 13) % (Side - 16) + 8); }
float QuadDegrees(int32_t i) { return static_cast<float>((i * 37) % 360); }
// The product wraps modulo 2^32 as unsigned arithmetic, and the mask keeps the low 24 bits. For i
// = 1 that is 0x3779B1: red 0xB1 in the low byte, then green 0x79 and blue 0x37.
uint32_t QuadTint(int32_t i) { return static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF); }

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    TexturePageEntry entry{};
    SDL_Window* engineWindow = nullptr;
    SDL_GLContext engineContext = nullptr;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sdlTexture = nullptr;
    void (*finish)() = nullptr;

    Setup()
    {
        system = OpenBenchDeviceInFrame(Side, Side);
        // Remembered before SDL's renderer exists, because creating that renderer makes a context
        // of its own current.
        engineWindow = SDL_GL_GetCurrentWindow();
        engineContext = SDL_GL_GetCurrentContext();

        std::vector<uint32_t> pixels(PageSide * PageSide);
        // The largest product, 4095 * 977 = 4000815, fits in 24 bits, so the alpha byte stays 0xFF
        // and every texel is opaque.
        for (int32_t i = 0; i < PageSide * PageSide; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 977);
        const int32_t id =
            GR_Texture_CreateFromPixels(PageSide, PageSide, pixels.data(), PageSide * PageSide * 4, SurfaceFormat_RGBA8, 0);
        entry = {EntryX, EntryX, EntrySize, EntrySize, 0, 0, EntrySize, EntrySize, EntrySize, EntrySize,
                 static_cast<int16_t>(id)};

        // The hint is read when the renderer is created, so it has to be set first.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        sdlWindow = SDL_CreateWindow("bench sdl", 0, 0, Side, Side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (sdlWindow != nullptr) renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED);
        if (renderer != nullptr) {
            // ABGR8888 names a packed 32-bit value with red in the low byte, so both textures take
            // the same pixel array unchanged.
            sdlTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, PageSide,
                                           PageSide);
            SDL_UpdateTexture(sdlTexture, nullptr, pixels.data(), PageSide * 4);
            SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
            // Looked up while SDL's context is current. It stays null without a renderer, so
            // SdlFrame must not run then.
            finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
        // Runs even when SDL's renderer failed, so the constructor leaves the engine's context
        // current either way.
        Engine();
    }

    // The engine's device draws in its own context.
    void Engine() const { SDL_GL_MakeCurrent(engineWindow, engineContext); }
};

Setup& S()
{
    static Setup setup;
    return setup;
}

void EngineFrame()
{
    Setup& s = S();
    for (int32_t i = 0; i < Quads; ++i) {
        // The origin (8, 8) is the middle of the entry, so QuadX and QuadY place its centre. The
        // factor turns degrees into radians: 90 becomes about 1.5708.
        GR_TPE_DrawExt(&s.entry, 8.0f, 8.0f, QuadX(i), QuadY(i), 1.0f, 1.0f, QuadDegrees(i) * 0.017453292f,
                       QuadTint(i), 1.0f);
    }
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

void SdlFrame()
{
    Setup& s = S();
    const SDL_Rect source{EntryX, EntryX, EntrySize, EntrySize};
    const SDL_Point centre{8, 8};
    for (int32_t i = 0; i < Quads; ++i) {
        const uint32_t tint = QuadTint(i);
        SDL_SetTextureColorMod(s.sdlTexture, tint & 0xFF, (tint >> 8) & 0xFF, (tint >> 16) & 0xFF);
        // SDL places the top left corner, hence the 8 taken off each centre: i = 1 has its centre
        // at (15, 21) and its corner at (7, 13).
        const SDL_Rect to{static_cast<int>(QuadX(i)) - 8, static_cast<int>(QuadY(i)) - 8, EntrySize, EntrySize};
        // Counter-clockwise in the engine's angle is clockwise negated here.
        SDL_RenderCopyEx(s.renderer, s.sdlTexture, &source, &to, -QuadDegrees(i), &centre, SDL_FLIP_NONE);
    }
    // SDL queues its draws, so they must be flushed before the finish call can wait for them. The
    // engine's context comes back last, or the next EngineFrame would draw in SDL's.
    SDL_RenderFlush(s.renderer);
    s.finish();
    s.Engine();
}

void BM_TPE_DrawExt_10000RotatedTinted(benchmark::State& state)
{
    // This first use of S() also builds the setup, which keeps that cost out of the timed loop.
    if (S().renderer == nullptr) {
        state.SkipWithError("SDL's OpenGL renderer is not available");
        return;
    }
    for (auto _ : state) EngineFrame();
    state.counters["vs_sdl_gl"] = BestSeconds(10, EngineFrame) / BestSeconds(10, SdlFrame);
}

void BM_SDL_RenderCopyEx_10000RotatedTinted(benchmark::State& state)
{
    if (S().renderer == nullptr) {
        state.SkipWithError("SDL's OpenGL renderer is not available");
        return;
    }
    for (auto _ : state) SdlFrame();
}

BENCHMARK(BM_TPE_DrawExt_10000RotatedTinted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SDL_RenderCopyEx_10000RotatedTinted)->Unit(benchmark::kMillisecond);

} // namespace
