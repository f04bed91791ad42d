/*
 * Starts and stops the renderer around each test and gives tests a way to draw known quads and
 * look at the resulting pixels. Start puts the shared device and timing records back to their
 * defaults, installs a host system, makes the window and then initialises the device; Stop undoes
 * this in an order that leaves no pointer to the destroyed host system. A typical test calls
 * BeginFrame, adds quads, which wait in the draw batch, and then ReadFrame, which flushes the
 * batch before it copies the texture. Console text is gathered in one process-wide string through
 * a hook that TearDown removes.
 */
#pragma once
// A real device on the offscreen surface (Mesa's llvmpipe), started with the
// renderer as the game starts it, and helpers to draw 2D quads through the
// draw batch and read the frame buffer texture back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/gfx/GfxSystem.h"

namespace gfx_test {

// Packed vertex colours: bytes R, G, B, A.
constexpr uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    // Channels are not masked, so each must be 0 to 255. Rgba(1, 2, 3) gives 0xFF030201.
    return r | (g << 8) | (b << 16) | (a << 24);
}
inline uint32_t Red(uint32_t c) { return c & 0xFF; }
inline uint32_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t c) { return (c >> 16) & 0xFF; }
inline uint32_t Alpha(uint32_t c) { return c >> 24; }

// These three structs are laid over the memory the draw batch returns, so member order and size
// must match the vertex format passed with them. The sizes are in the names: 12 + 4 = 16 bytes
// here, then 8 + 4 + 12 = 24 and 24 + 4 + 8 = 36.
struct Vertex16 {
    float x, y, z;
    uint32_t colour;
};
struct Vertex24 {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
struct Vertex36 {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
    float u, v;
};

// Every console line, while a test collects them.
inline std::string& Logged()
{
    static std::string text;
    return text;
}
// A plain function, since the hook holds a function pointer. Lines are joined as they come, with
// no separator added.
inline void CollectLine(const char* text) { Logged() += text; }

class GraphicsTest : public ::testing::Test {
protected:
    static constexpr int32_t W = 32;
    static constexpr int32_t H = 24;

    void SetUp() override { Start(W, H, 0); }

    void TearDown() override
    {
        ConsoleOutputHook = nullptr;
        Stop();
    }

    // The host system must be installed before the window and device are made. The closing ASSERT
    // only leaves this function, but a fatal failure during SetUp makes gtest skip the test body
    // and still run TearDown.
    void Start(int32_t width, int32_t height, uint32_t flags)
    {
        // Each test starts from the program's first state.
        GR_Device() = GR_DeviceRecord{};
        GR_FrameTiming() = GR_FrameTimingRecord{};
        system_ = HostGfx_CreateSystem();
        GR_SetHostSystem(system_.get());
        Window_SetHostSystem(nullptr);
        Window_CreateMain("graphics test", width, height, false);
        Display_ResetCounter = 0;
        GR_D3D_Init(nullptr, width, height, flags);
        ASSERT_NE(GR_D3D_Device, nullptr) << "no OpenGL device on the offscreen surface";
    }

    void Stop()
    {
        // A test may end with its frame still open, as those that use BeginFrame do, so it is
        // closed while the device still exists.
        if (GR_FrameOpen()) GR_D3D_EndFrame();
        GR_Shutdown();
        // The renderer was given a raw pointer, so it is cleared before system_ destroys the
        // object.
        GR_SetHostSystem(nullptr);
        system_.reset();
        Window_DestroyMain();
        Display_ResetCounter = 0;
    }

    void CollectLog()
    {
        Logged().clear();
        ConsoleOutputHook = &CollectLine;
    }

    // Opens a frame into the frame buffer texture with a 2D view of it and
    // the given background.
    void BeginFrame(uint32_t background = Rgba(0, 0, 0))
    {
        GR_StartFrame();
        GR_SetViewport(0, 0, W, H);
        // The view area has the size of the viewport, so one unit is one pixel in the quad
        // helpers.
        GR_SetViewArea(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H), 0.0f);
        GR_ClearTarget(background, 1.0f, 0, 7);
    }

    // Pixels of a texture as 0xAABBGGRR, rows top-down.
    std::vector<uint32_t> Read(NativeTexture* texture)
    {
        // Quads may still be waiting in the batch; without the flush they would be missing from
        // the pixels.
        GR_Batch_Flush();
        std::vector<uint32_t> pixels(static_cast<size_t>(texture->width) * texture->height, 0xDEADBEEF);
        EXPECT_TRUE(GR_D3D_Device->ReadTexture(NativeTexture_DeviceTexture(texture), 0, 0, texture->width,
                                               texture->height, pixels.data()));
        return pixels;
    }
    std::vector<uint32_t> ReadFrame() { return Read(GR_FrameBufferTexture()); }

    static uint32_t At(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
    {
        // The row length is the fixture's W, so this suits frame-sized reads only; x and y are not
        // checked.
        return pixels[static_cast<size_t>(y) * W + x];
    }

    // An axis-aligned quad as a triangle list, clockwise on screen.
    static void Quad16(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.0f)
    {
        auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleList, nullptr, VertexFormat_Colour, 6));
        v[0] = {x0, y0, z, colour};
        v[1] = {x1, y0, z, colour};
        v[2] = {x1, y1, z, colour};
        v[3] = {x1, y1, z, colour};
        v[4] = {x0, y1, z, colour};
        v[5] = {x0, y0, z, colour};
    }

    // Texture coordinates run from 0 to 1 over the quad, so a quad of the texture's own size shows
    // one texel per pixel.
    static void Quad24(float x0, float y0, float x1, float y1, uint32_t colour, NativeTexture* texture = nullptr)
    {
        auto* v = static_cast<Vertex24*>(GR_Batch_AllocVertices(Primitive_TriangleList, texture, VertexFormat_Textured, 6));
        v[0] = {0.0f, 0.0f, colour, x0, y0, 0.0f};
        v[1] = {1.0f, 0.0f, colour, x1, y0, 0.0f};
        v[2] = {1.0f, 1.0f, colour, x1, y1, 0.0f};
        v[3] = {1.0f, 1.0f, colour, x1, y1, 0.0f};
        v[4] = {0.0f, 1.0f, colour, x0, y1, 0.0f};
        v[5] = {0.0f, 0.0f, colour, x0, y0, 0.0f};
    }

    static void Quad36(float x0, float y0, float x1, float y1, uint32_t colour)
    {
        auto* v = static_cast<Vertex36*>(GR_Batch_AllocVertices(Primitive_TriangleList, nullptr, VertexFormat_Normal, 6));
        const float n[3] = {0.0f, 0.0f, -1.0f};
        v[0] = {x0, y0, 0.0f, n[0], n[1], n[2], colour, 0.0f, 0.0f};
        v[1] = {x1, y0, 0.0f, n[0], n[1], n[2], colour, 1.0f, 0.0f};
        v[2] = {x1, y1, 0.0f, n[0], n[1], n[2], colour, 1.0f, 1.0f};
        v[3] = {x1, y1, 0.0f, n[0], n[1], n[2], colour, 1.0f, 1.0f};
        v[4] = {x0, y1, 0.0f, n[0], n[1], n[2], colour, 0.0f, 1.0f};
        v[5] = {x0, y0, 0.0f, n[0], n[1], n[2], colour, 0.0f, 0.0f};
    }

    std::unique_ptr<HostGfxSystem> system_;
};

} // namespace gfx_test
