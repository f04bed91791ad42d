// Render states as they reach the pixels: blending, write masks, culling,
// scissor, depth, stencil, partial clears, fog and the alpha test, each
// against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "graphics_test_support.h"

namespace {

using namespace gfx_test;

class RenderStatePixels : public GraphicsTest {};

void ExpectNear(uint32_t actual, uint32_t expected, const std::string& what)
{
    const int d[4] = {static_cast<int>(Red(actual)) - static_cast<int>(Red(expected)),
                      static_cast<int>(Green(actual)) - static_cast<int>(Green(expected)),
                      static_cast<int>(Blue(actual)) - static_cast<int>(Blue(expected)),
                      static_cast<int>(Alpha(actual)) - static_cast<int>(Alpha(expected))};
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(std::abs(d[i]), 1) << what << ": got " << std::hex << actual << ", want " << expected;
    }
}

struct BlendCase {
    const char* name;
    std::function<void()> set;
    uint32_t background;
    uint32_t expected;
};

// Source: (100, 200, 0) with alpha 128 (a = 0.50196) over the background.
TEST_F(RenderStatePixels, BlendSettingsGiveTheHandComputedColours)
{
    const uint32_t source = Rgba(100, 200, 0, 128);
    const uint32_t opaque = Rgba(200, 100, 50, 255);
    const uint32_t half = Rgba(200, 100, 50, 128);
    auto state = [](int32_t index, uint32_t value) { RenderStateManager::SetState(index, value); };
    const BlendCase cases[] = {
        // s*a + d*(1-a); alpha 128*a + 255*(1-a) = 191.
        {"mode 0", [] { GR_SetBlendMode(0); }, opaque, Rgba(150, 150, 25, 191)},
        // s*a + d.
        {"mode 1", [] { GR_SetBlendMode(1); }, opaque, Rgba(250, 200, 50, 255)},
        // s*a + d*(1-s); alpha uses the inverse source alpha: 191.
        {"mode 2", [] { GR_SetBlendMode(2); }, opaque, Rgba(172, 122, 50, 191)},
        // d*(1-s); alpha 255*(1-a) = 127.
        {"mode 3", [] { GR_SetBlendMode(3); }, opaque, Rgba(122, 22, 50, 127)},
        {"operation 1 reverse subtract", [&] { GR_SetBlendMode(1); state(RS_BlendOp, 1); }, opaque,
         Rgba(150, 0, 50, 255)},
        {"operation 2 subtract", [&] { GR_SetBlendMode(1); state(RS_BlendOp, 2); }, opaque, Rgba(0, 0, 0, 255)},
        {"operation 3 min", [&] { state(RS_BlendOp, 3); }, opaque, Rgba(100, 100, 0, 191)},
        {"operation 4 max", [&] { state(RS_BlendOp, 4); }, opaque, Rgba(200, 200, 50, 191)},
        {"operation 4 on alpha too", [&] { state(RS_BlendOpAlpha, 4); }, half, Rgba(150, 150, 25, 128)},
        // The alpha factors are states 34 and 35 whatever state 33 says.
        {"separate alpha", [&] { state(RS_SrcBlendAlpha, 2); state(RS_DestBlendAlpha, 1); }, opaque,
         Rgba(150, 150, 25, 128)},
        // f = min(a, 1 - 128/255) = 0.49804 on colour, 1 on alpha.
        {"factor 11", [&] { state(RS_SrcBlend, 11); state(RS_DestBlend, 1); state(RS_SrcBlendAlpha, 11);
                             state(RS_DestBlendAlpha, 1); },
         half, Rgba(50, 100, 0, 128)},
        // The blend factor is (0, 0, 0, 0): the source counts for nothing.
        {"factor 14", [&] { state(RS_SrcBlend, 14); state(RS_DestBlend, 2); state(RS_SrcBlendAlpha, 14);
                             state(RS_DestBlendAlpha, 2); },
         opaque, Rgba(200, 100, 50, 255)},
        {"write mask red and alpha", [&] { state(RS_ColourWriteEnable, 1 | 8); }, opaque,
         Rgba(150, 100, 50, 191)},
        {"blending off", [&] { state(RS_AlphaBlendEnable, 0); }, opaque, source},
    };
    for (const BlendCase& c : cases) {
        RenderStateManager::Reset();
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        RenderStateManager::SetState(RS_BlendOp, 0);
        RenderStateManager::SetState(RS_BlendOpAlpha, 0);
        BeginFrame(c.background);
        c.set();
        Quad16(0, 0, W, H, source);
        const std::vector<uint32_t> pixels = ReadFrame();
        ExpectNear(At(pixels, W / 2, H / 2), c.expected, c.name);
        GR_EndFrame(false);
    }
}

TEST_F(RenderStatePixels, CullModesDropClockwiseOrCounterClockwiseTriangles)
{
    struct Case {
        uint32_t cull;
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        BeginFrame();
        RenderStateManager::SetState(RS_CullMode, c.cull);
        auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleList, nullptr, VertexFormat_Colour, 6));
        const uint32_t white = Rgba(255, 255, 255);
        // Left: clockwise on screen (right, then down). Right: the other way.
        v[0] = {0, 0, 0, white};
        v[1] = {16, 0, 0, white};
        v[2] = {0, 24, 0, white};
        v[3] = {16, 0, 0, white};
        v[4] = {16, 24, 0, white};
        v[5] = {32, 0, 0, white};
        const std::vector<uint32_t> pixels = ReadFrame();
        EXPECT_EQ(At(pixels, 3, 3) == white, c.clockwiseDrawn) << "cull " << c.cull;
        EXPECT_EQ(At(pixels, 28, 3) == white, c.counterClockwiseDrawn) << "cull " << c.cull;
        GR_EndFrame(false);
    }
}

TEST_F(RenderStatePixels, ScissorKeepsDrawsInsideItsRectangle)
{
    BeginFrame();
    GR_SetScissor(4, 2, 8, 6);
    Quad16(0, 0, W, H, Rgba(255, 0, 0));
    const std::vector<uint32_t> pixels = ReadFrame();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 2 && y < 8;
            ASSERT_EQ(At(pixels, x, y), inside ? Rgba(255, 0, 0) : Rgba(0, 0, 0)) << x << ", " << y;
        }
    }
}

TEST_F(RenderStatePixels, DepthTestKeepsTheNearerDraw)
{
    NativeTexture* depth = NativeTexture_Create(W, H, 0, NativeCreate_Depth, SurfaceFormat_Depth);
    BeginFrame();
    GR_SetRenderTarget(0, GR_FrameBufferTexture(), depth);
    GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, 7);
    RenderStateManager::SetState(RS_ZEnable, 1);
    RenderStateManager::SetState(RS_ZFunc, 2); // less
    Quad16(0, 0, W, H, Rgba(255, 0, 0), 200.0f);
    Quad16(0, 0, 16, H, Rgba(0, 255, 0), 400.0f); // farther: hidden
    Quad16(16, 0, W, H, Rgba(0, 0, 255), 100.0f); // nearer: drawn
    std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 8, 12), Rgba(255, 0, 0));
    EXPECT_EQ(At(pixels, 24, 12), Rgba(0, 0, 255));

    // Writes off: a nearer draw shows but leaves the depth as it was.
    RenderStateManager::SetState(RS_ZWriteEnable, 0);
    Quad16(0, 0, 16, H, Rgba(255, 255, 0), 150.0f);
    RenderStateManager::SetState(RS_ZWriteEnable, 1);
    Quad16(0, 0, 16, H, Rgba(0, 255, 255), 180.0f);
    pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 8, 12), Rgba(0, 255, 255));
    GR_SetRenderTarget(0, GR_FrameBufferTexture(), nullptr);
    GR_Texture_DestroyNative(depth);
}

TEST_F(RenderStatePixels, StencilMasksLaterDraws)
{
    NativeTexture* depth = NativeTexture_Create(W, H, 0, NativeCreate_Depth, SurfaceFormat_Depth);
    BeginFrame();
    GR_SetRenderTarget(0, GR_FrameBufferTexture(), depth);
    GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, 7);
    // Write 1 into the stencil where a quad covers, without colour.
    RenderStateManager::SetState(RS_StencilEnable, 1);
    RenderStateManager::SetState(RS_StencilFunc, 8);
    RenderStateManager::SetState(RS_StencilPass, 3);
    RenderStateManager::SetState(RS_StencilRef, 1);
    RenderStateManager::SetState(RS_ColourWriteEnable, 0);
    Quad16(8, 8, 16, 16, Rgba(255, 0, 0));
    // Then draw only where it is 1.
    RenderStateManager::SetState(RS_ColourWriteEnable, 15);
    RenderStateManager::SetState(RS_StencilFunc, 3);
    RenderStateManager::SetState(RS_StencilPass, 1);
    Quad16(0, 0, W, H, Rgba(0, 255, 0));
    const std::vector<uint32_t> pixels = ReadFrame();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool inside = x >= 8 && x < 16 && y >= 8 && y < 16;
            ASSERT_EQ(At(pixels, x, y), inside ? Rgba(0, 255, 0) : Rgba(0, 0, 0)) << x << ", " << y;
        }
    }
    GR_SetRenderTarget(0, GR_FrameBufferTexture(), nullptr);
    GR_Texture_DestroyNative(depth);
}

// A mask drawn with stencil reference 0 over marks of 1 cuts holes only
// where its pixels pass the alpha test: a tile's transparent pixels leave
// the marks below them, as a liquid pass relies on.
TEST_F(RenderStatePixels, PixelsFailingTheAlphaTestWriteNoStencil)
{
    NativeTexture* depth = NativeTexture_Create(W, H, 0, NativeCreate_Depth, SurfaceFormat_Depth);
    BeginFrame();
    GR_SetRenderTarget(0, GR_FrameBufferTexture(), depth);
    GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, 7);
    RenderStateManager::SetState(RS_StencilEnable, 1);
    RenderStateManager::SetState(RS_StencilFunc, 8);
    RenderStateManager::SetState(RS_StencilPass, 3);
    RenderStateManager::SetState(RS_ColourWriteEnable, 0);
    // Marks of 1 everywhere, then the masks with 0 under the alpha test:
    // alpha 16 (below the reference 32) on the left, 255 in the middle.
    RenderStateManager::SetState(RS_StencilRef, 1);
    Quad16(0, 0, W, H, Rgba(255, 255, 255));
    RenderStateManager::SetState(RS_StencilRef, 0);
    RenderStateManager::SetState(RS_AlphaTestEnable, 1);
    RenderStateManager::SetState(RS_AlphaRef, 32);
    Quad16(0, 0, 8, H, Rgba(255, 255, 255, 16));
    Quad16(8, 0, 16, H, Rgba(255, 255, 255, 255));
    RenderStateManager::SetState(RS_AlphaTestEnable, 0);
    // The liquid where the stencil is still 1.
    RenderStateManager::SetState(RS_ColourWriteEnable, 15);
    RenderStateManager::SetState(RS_StencilFunc, 3);
    RenderStateManager::SetState(RS_StencilPass, 1);
    RenderStateManager::SetState(RS_StencilRef, 1);
    Quad16(0, 0, W, H, Rgba(0, 255, 0));
    RenderStateManager::SetState(RS_StencilEnable, 0);
    const std::vector<uint32_t> pixels = ReadFrame();
    for (int y = 0; y < H; y += 3) {
        for (int x = 0; x < W; ++x) {
            const bool cut = x >= 8 && x < 16;
            ASSERT_EQ(At(pixels, x, y), cut ? Rgba(0, 0, 0) : Rgba(0, 255, 0)) << x << ", " << y;
        }
    }
    GR_SetRenderTarget(0, GR_FrameBufferTexture(), nullptr);
    GR_Texture_DestroyNative(depth);
}

TEST_F(RenderStatePixels, ClearingWithAHalfViewportChangesOnlyThatHalf)
{
    BeginFrame(Rgba(10, 20, 30));
    GR_SetViewport(0, 0, W / 2, H);
    GR_ClearTarget(Rgba(255, 0, 0), 1.0f, 0, 1);
    std::vector<uint32_t> pixels = ReadFrame();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(At(pixels, x, y), x < W / 2 ? Rgba(255, 0, 0) : Rgba(10, 20, 30)) << x << ", " << y;
        }
    }
    // A full viewport clears everything, and the clear left the states alone.
    GR_SetViewport(0, 0, W, H);
    GR_ClearTarget(0xFF0000FF, 1.0f, 0, 1);
    pixels = ReadFrame();
    EXPECT_EQ(At(pixels, W - 1, H - 1), Rgba(255, 0, 0));
    Quad16(0, 0, 4, 4, Rgba(0, 0, 255, 128));
    pixels = ReadFrame();
    ExpectNear(At(pixels, 1, 1), Rgba(127, 0, 128, 191), "blending after a clear");
}

TEST_F(RenderStatePixels, FogMixesTowardsItsColourByViewDepth)
{
    BeginFrame();
    // The 2D view looks from z = -16000, so a vertex at z is 16000 + z away.
    RenderStateManager::SetState(RS_FogEnable, 1);
    RenderStateManager::SetState(RS_FogColour, 0x00FF0000); // blue
    RenderStateManager::SetState(RS_FogStart, RenderState_FloatBits(16000.0f));
    RenderStateManager::SetState(RS_FogEnd, RenderState_FloatBits(16100.0f));
    Quad16(0, 0, 8, H, Rgba(200, 100, 0), 50.0f);   // f = 0.5
    Quad16(8, 0, 16, H, Rgba(200, 100, 0), 300.0f); // f clamped to 1
    Quad16(16, 0, 24, H, Rgba(200, 100, 0), -50.0f); // f clamped to 0
    std::vector<uint32_t> pixels = ReadFrame();
    ExpectNear(At(pixels, 4, 12), Rgba(100, 50, 128), "half fog");
    ExpectNear(At(pixels, 12, 12), Rgba(0, 0, 255), "full fog");
    ExpectNear(At(pixels, 20, 12), Rgba(200, 100, 0), "no fog");

    // Start and end equal: the reciprocal range is 1.
    RenderStateManager::SetState(RS_FogEnd, RenderState_FloatBits(16000.0f));
    Quad16(24, 0, 32, H, Rgba(200, 100, 0), 0.5f); // f = 0.5
    pixels = ReadFrame();
    ExpectNear(At(pixels, 28, 12), Rgba(100, 50, 128), "reciprocal range 1");
}

// Fog turned on and off from draw to draw, as a sprite's fogged shadow and
// the sprite after it are drawn, with another fog colour between: each draw
// gets the fog set for it, through the forms without fog and through the
// general forms (which read the fog switch while it is off too).
TEST_F(RenderStatePixels, FogSwitchedBackAndForthReachesEachDrawAsSet)
{
    constexpr uint32_t kBlue = 0x00FF0000, kRed = 0x000000FF;
    struct Step {
        bool on;
        uint32_t colour;
        uint32_t expected;
    };
    const Step steps[] = {{true, kBlue, Rgba(0, 0, 255)},   {false, kBlue, Rgba(200, 100, 0)},
                          {true, kBlue, Rgba(0, 0, 255)},   {true, kRed, Rgba(255, 0, 0)},
                          {false, kRed, Rgba(200, 100, 0)}, {true, kBlue, Rgba(0, 0, 255)},
                          {true, kRed, Rgba(255, 0, 0)},    {false, kBlue, Rgba(200, 100, 0)}};
    for (const bool fogFree : {true, false}) {
        SCOPED_TRACE(fogFree ? "forms without fog" : "general forms");
        GR_Batch_UseFogFreePrograms(fogFree);
        BeginFrame();
        RenderStateManager::SetState(RS_FogStart, RenderState_FloatBits(16000.0f));
        RenderStateManager::SetState(RS_FogEnd, RenderState_FloatBits(16100.0f));
        for (int i = 0; i < 8; ++i) {
            RenderStateManager::SetState(RS_FogEnable, steps[i].on ? 1 : 0);
            RenderStateManager::SetState(RS_FogColour, steps[i].colour);
            // Far enough that the fog, when on, is whole.
            Quad16(i * 4.0f, 0, i * 4.0f + 4, H, Rgba(200, 100, 0), 300.0f);
        }
        const std::vector<uint32_t> pixels = ReadFrame();
        for (int i = 0; i < 8; ++i) {
            ExpectNear(At(pixels, i * 4 + 2, 12), steps[i].expected, "draw " + std::to_string(i));
        }
    }
    GR_Batch_UseFogFreePrograms(true);
}

TEST_F(RenderStatePixels, AlphaTestPassesOnlyAlphaAboveTheReference)
{
    BeginFrame();
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    RenderStateManager::SetState(RS_AlphaTestEnable, 1);
    RenderStateManager::SetState(RS_AlphaRef, 128);
    Quad16(0, 0, 8, H, Rgba(255, 0, 0, 128));
    Quad16(8, 0, 16, H, Rgba(255, 0, 0, 129));
    Quad16(16, 0, 24, H, Rgba(255, 0, 0, 127));
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 4, 4), Rgba(0, 0, 0));
    EXPECT_EQ(At(pixels, 12, 4), Rgba(255, 0, 0, 129));
    EXPECT_EQ(At(pixels, 20, 4), Rgba(0, 0, 0));
}

} // namespace
