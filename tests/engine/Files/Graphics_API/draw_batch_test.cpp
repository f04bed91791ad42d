// The draw batch on a real device: the three built-in vertex formats draw
// the pixels an image computed here says, reservations join only when they
// may, fans become lists, and a batch never draws more than it holds.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/Files/Graphics_API/DeviceStates.h"
#include "graphics_test_support.h"
#include "host/gfx/GfxDevice.h"

namespace {

using namespace gfx_test;

class DrawBatch : public GraphicsTest {};

// Quads in the three formats side by side over a grey background; the
// expected image is filled rectangle by rectangle, (0, 0) the top-left pixel.
TEST_F(DrawBatch, EachBuiltinFormatDrawsItsQuadWhereTheViewPutsIt)
{
    const uint32_t grey = Rgba(40, 40, 40);
    const uint32_t red = Rgba(255, 0, 0);
    const uint32_t green = Rgba(0, 200, 10);
    const uint32_t blue = Rgba(20, 30, 250);
    BeginFrame(grey);
    Quad16(0, 0, 8, 6, red);
    Quad24(10, 4, 20, 12, green);
    Quad36(22, 14, 32, 24, blue);
    const std::vector<uint32_t> pixels = ReadFrame();

    std::vector<uint32_t> expected(W * H, grey);
    auto fill = [&expected](int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) expected[static_cast<size_t>(y) * W + x] = c;
        }
    };
    fill(0, 0, 8, 6, red);
    fill(10, 4, 20, 12, green);
    fill(22, 14, 32, 24, blue);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(At(pixels, x, y), expected[static_cast<size_t>(y) * W + x]) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(DrawBatch, TexturedQuadsSampleTheirTextureTimesTheColour)
{
    // A 2 x 2 texture stretched over a 16 x 16 square, point sampled.
    const uint32_t texels[4] = {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255), Rgba(255, 255, 255, 128)};
    NativeTexture* texture = NativeTexture_CreateFromPixels(texels, sizeof texels, 2, 2, nullptr,
                                                            SurfaceFormat_RGBA8, 0);
    GR_SetTextureInterpolation(false);
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    BeginFrame(Rgba(0, 0, 0));
    Quad24(0, 0, 16, 16, Rgba(255, 255, 255), texture);
    Quad24(16, 0, 32, 16, Rgba(128, 255, 255), texture);
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 3, 3), texels[0]);
    EXPECT_EQ(At(pixels, 12, 3), texels[1]);
    EXPECT_EQ(At(pixels, 3, 12), texels[2]);
    EXPECT_EQ(At(pixels, 12, 12), texels[3]);
    // Red halved by the vertex colour.
    EXPECT_NEAR(Red(At(pixels, 19, 3)), 128, 1);
    GR_Texture_DestroyNative(texture);
}

TEST_F(DrawBatch, ReservationsWithUnchangedStatesShareOneDraw)
{
    BeginFrame();
    // The reserve grows only when a batch outgrows it, which cuts that batch;
    // grow it first.
    GR_Batch_AllocVertices(Primitive_PointList, nullptr, VertexFormat_Colour, 64);
    GR_Batch_Unreserve(64);
    GR_Batch_Flush();
    GR_D3D_Device->ResetStats();
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    Quad16(4, 0, 8, 4, Rgba(0, 255, 0));
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 1u);
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, 12u);

    // A state change between them cuts the batch.
    GR_D3D_Device->ResetStats();
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    GR_SetBlendMode(1);
    Quad16(4, 0, 8, 4, Rgba(0, 255, 0));
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 2u);

    // So do a new texture and a new format.
    GR_D3D_Device->ResetStats();
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    Quad24(4, 0, 8, 4, Rgba(0, 255, 0));
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 2u);
}

// A flush with nothing batched still sends the states set since the last
// one, render and sampler alike, and one with nothing to send leaves what
// was sent as it is.
TEST_F(DrawBatch, AFlushWithNothingBatchedStillSendsWaitingStates)
{
    BeginFrame();
    GR_Batch_Flush();
    ASSERT_EQ(RenderStateManager::AnyDirty(), 0u);
    const uint32_t fill = RenderStateManager::GetSentState(RS_FillMode) == 2 ? 3 : 2;
    RenderStateManager::SetState(RS_FillMode, fill);
    GR_Batch_Flush();
    EXPECT_EQ(RenderStateManager::GetSentState(RS_FillMode), fill);
    EXPECT_EQ(RenderStateManager::AnyDirty(), 0u);

    const uint32_t filter = RenderStateManager::GetSentSamplerState(1, 0) == 1 ? 2 : 1;
    RenderStateManager::SetSamplerState(1, 0, filter);
    EXPECT_NE(RenderStateManager::AnyDirty(), 0u);
    GR_Batch_Flush();
    EXPECT_EQ(RenderStateManager::GetSentSamplerState(1, 0), filter);
    EXPECT_EQ(RenderStateManager::AnyDirty(), 0u);

    GR_D3D_Device->ResetStats();
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 0u);
    EXPECT_EQ(RenderStateManager::GetSentState(RS_FillMode), fill);
    EXPECT_EQ(RenderStateManager::GetSentSamplerState(1, 0), filter);
    // Put back for the draws of later tests in this process.
    RenderStateManager::SetState(RS_FillMode, 3);
    GR_Batch_Flush();
}

TEST_F(DrawBatch, StripsNeverJoin)
{
    BeginFrame();
    GR_D3D_Device->ResetStats();
    for (int i = 0; i < 2; ++i) {
        auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleStrip, nullptr, VertexFormat_Colour, 4));
        const float x = 8.0f * static_cast<float>(i);
        v[0] = {x, 0, 0, Rgba(255, 255, 255)};
        v[1] = {x + 4, 0, 0, Rgba(255, 255, 255)};
        v[2] = {x, 4, 0, Rgba(255, 255, 255)};
        v[3] = {x + 4, 4, 0, Rgba(255, 255, 255)};
    }
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 2u);
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, 8u);
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 2, 2), Rgba(255, 255, 255));
    EXPECT_EQ(At(pixels, 6, 2), Rgba(0, 0, 0));
    EXPECT_EQ(At(pixels, 10, 2), Rgba(255, 255, 255));
}

TEST_F(DrawBatch, FansBecomeTriangleListsAndShortFansDrawNothing)
{
    BeginFrame();
    GR_D3D_Device->ResetStats();
    // A pentagon-like fan around (16, 12) covering its centre.
    auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleFan, nullptr, VertexFormat_Colour, 5));
    const uint32_t c = Rgba(0, 255, 255);
    v[0] = {16, 12, 0, c};
    v[1] = {8, 4, 0, c};
    v[2] = {24, 4, 0, c};
    v[3] = {24, 20, 0, c};
    v[4] = {8, 20, 0, c};
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 1u);
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, 9u);
    std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 16, 6), c);  // triangle 0, 1, 2
    EXPECT_EQ(At(pixels, 22, 12), c); // triangle 0, 2, 3
    EXPECT_EQ(At(pixels, 16, 18), c); // triangle 0, 3, 4
    EXPECT_EQ(At(pixels, 10, 12), Rgba(0, 0, 0)); // the fan is open between 4 and 1

    // Fans of 1 and 2 vertices hold no triangle.
    for (int32_t n : {1, 2}) {
        GR_D3D_Device->ResetStats();
        auto* s = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleFan, nullptr, VertexFormat_Colour, n));
        for (int32_t i = 0; i < n; ++i) s[i] = {0, 0, 0, c};
        GR_Batch_Flush();
        EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 0u) << n;
        EXPECT_EQ(GR_Batch_Stats().ringBuffers, 1) << n;
    }
}

TEST_F(DrawBatch, UnreserveGivesBackTheTailButNeverMoreThanIsOpen)
{
    BeginFrame();
    GR_D3D_Device->ResetStats();
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    GR_Batch_Unreserve(3);
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, 3u);

    GR_D3D_Device->ResetStats();
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    GR_Batch_Unreserve(100);
    Quad16(4, 0, 8, 4, Rgba(0, 255, 0));
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, 6u);
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 1, 3), Rgba(0, 0, 0)); // the given-back triangle
    EXPECT_EQ(At(pixels, 6, 2), Rgba(0, 255, 0));
    EXPECT_EQ(GR_Batch_AllocVertices(Primitive_TriangleList, nullptr, VertexFormat_Colour, -1), nullptr);
}

TEST_F(DrawBatch, OneLargeReservationIsServedInOneBatchFromAGrownReserve)
{
    BeginFrame();
    GR_D3D_Device->ResetStats();
    const int32_t n = 20001; // above the 16384 split that callers make themselves
    auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleList, nullptr, VertexFormat_Colour, n));
    for (int32_t i = 0; i < n; ++i) v[i] = {0, 0, 0, 0};
    EXPECT_EQ(GR_Batch_Stats().reserveBytes, 512u * 1024u); // 2^k at or above 320,016 bytes
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 1u);
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, static_cast<uint64_t>(n));
}

// A batch draws less than 2 GiB: a reservation that would take it past that
// (a fan counted as the list it becomes) gets no memory, and what the batch
// held before is drawn as if it had not been asked.
TEST_F(DrawBatch, ReservationsPastTwoGibibytesAreRefused)
{
    struct Case {
        const char* what;
        int32_t type;
        uint32_t format;
        int32_t before; // vertices reserved first, of the same key
        int32_t n;
    };
    const Case cases[] = {
        {"60 million vertices of 36 bytes", Primitive_TriangleList, VertexFormat_Normal, 0, 60000000},
        {"a batch of 6 grown by 2^31 - 6", Primitive_PointList, VertexFormat_Colour, 6, INT32_MAX - 5},
        {"a fan of 50 million 16-byte vertices, 2.4 GB as a list", Primitive_TriangleFan, VertexFormat_Colour, 0,
         50000000},
    };
    for (const Case& c : cases) {
        BeginFrame();
        GR_D3D_Device->ResetStats();
        if (c.before > 0) {
            auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(c.type, nullptr, c.format, c.before));
            ASSERT_NE(v, nullptr) << c.what;
            for (int32_t i = 0; i < c.before; ++i) v[i] = {1, 1, 0, Rgba(255, 255, 255)};
        }
        EXPECT_EQ(GR_Batch_AllocVertices(c.type, nullptr, c.format, c.n), nullptr) << c.what;
        EXPECT_LE(GR_Batch_Stats().reserveBytes, 1u << 20) << c.what;
        GR_Batch_Flush();
        EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, static_cast<uint64_t>(c.before)) << c.what;
    }
    // The batch serves the next reservation as ever.
    BeginFrame();
    GR_D3D_Device->ResetStats();
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    GR_Batch_Flush();
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, 6u);
    EXPECT_EQ(At(ReadFrame(), 1, 1), Rgba(255, 0, 0));
}

TEST_F(DrawBatch, RingBuffersUsedThisFrameAreNotRestarted)
{
    BeginFrame();
    // Each batch of 16384 36-byte vertices fills a ring buffer; a second one
    // in the same frame needs another buffer, the next frame reuses the first.
    auto fill = [] {
        auto* v = static_cast<Vertex36*>(
            GR_Batch_AllocVertices(Primitive_PointList, nullptr, VertexFormat_Normal, GR_Batch_MaxVertices()));
        std::memset(v, 0, sizeof(Vertex36) * static_cast<size_t>(GR_Batch_MaxVertices()));
        GR_Batch_Flush();
    };
    fill();
    fill();
    EXPECT_EQ(GR_Batch_Stats().ringBuffers, 2);
    GR_D3D_EndFrame();
    BeginFrame();
    fill();
    fill();
    EXPECT_EQ(GR_Batch_Stats().ringBuffers, 2);
}

TEST_F(DrawBatch, BatchesAppendWithinARingBufferAtStrideAlignedOffsets)
{
    BeginFrame();
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    GR_Batch_Flush();
    // A 24-byte batch after 96 bytes of 16-byte vertices starts at 96 (a
    // multiple of 24) and a 36-byte one after that at the next multiple of 36.
    Quad24(4, 0, 8, 4, Rgba(0, 255, 0));
    GR_Batch_Flush();
    Quad36(8, 0, 12, 4, Rgba(0, 0, 255));
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Stats().ringBuffers, 1);
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 2, 2), Rgba(255, 0, 0));
    EXPECT_EQ(At(pixels, 6, 2), Rgba(0, 255, 0));
    EXPECT_EQ(At(pixels, 10, 2), Rgba(0, 0, 255));
}

TEST_F(DrawBatch, AnUnknownScriptFormatIsLoggedAndDrawsWithTheFallbackPair)
{
    CollectLog();
    BeginFrame();
    GR_Batch_AllocVertices(Primitive_TriangleList, nullptr, VertexFormat_ScriptBit | 5, 3);
    GR_Batch_Flush();
    EXPECT_NE(Logged().find("Invalid vertex format: 0x1000005\n"), std::string::npos) << Logged();
}

TEST_F(DrawBatch, FrozenVertexBuffersDrawFromTheirOffset)
{
    const uint32_t c = Rgba(255, 0, 255);
    const Vertex16 vertices[] = {
        {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, // skipped by the offset
        {4, 4, 0, c}, {12, 4, 0, c}, {12, 12, 0, c}, {12, 12, 0, c}, {4, 12, 0, c}, {4, 4, 0, c},
    };
    VertexBufferGPU record{};
    ASSERT_TRUE(VertexBufferGPU::Create(&record, VertexFormat_Colour, 9, 0));
    EXPECT_EQ(record.size, 9u * 16u);
    VertexBufferGPU::Upload(&record, vertices, sizeof vertices);
    BeginFrame();
    GR_D3D_Device->ResetStats();
    GR_Batch_DrawVertexBuffer(Primitive_TriangleList, 6, 3 * sizeof(Vertex16), VertexFormat_Colour, nullptr, &record);
    EXPECT_EQ(GR_D3D_Device->Stats().verticesDrawn, 6u);
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 8, 8), c);
    EXPECT_EQ(At(pixels, 2, 2), Rgba(0, 0, 0));
    VertexBuffer_ReleaseGPUBuffer(&record);
    EXPECT_EQ(record.buffer, nullptr);
    // A missing record draws nothing.
    GR_Batch_DrawVertexBuffer(Primitive_TriangleList, 6, 0, VertexFormat_Colour, nullptr, nullptr);
}

TEST_F(DrawBatch, LitNormalVerticesFollowTheLightingFormula)
{
    // Ambient 0.1; one directional light along +z of colour 0.5; a point
    // light out of reach of every vertex.
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    DeviceLight lights[DeviceStates_Lights] = {};
    lights[0] = {true, 0, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f};
    lights[3] = {true, 1, 1000.0f, 1000.0f, 0.0f, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    DeviceStates_SetLights(ambient, lights);
    BeginFrame();
    GR_SetLightingEnable(true);
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    // Normals face -z, towards the viewer: dot(-n, direction) = 1.
    Quad36(0, 0, W, H, Rgba(200, 100, 50, 77));
    const uint32_t pixel = At(ReadFrame(), W / 2, H / 2);
    // min(0.5 x colour + 0.1, 1) per channel, alpha the vertex's.
    EXPECT_NEAR(Red(pixel), 0.5 * 200 + 25.5, 1.0);
    EXPECT_NEAR(Green(pixel), 0.5 * 100 + 25.5, 1.0);
    EXPECT_NEAR(Blue(pixel), 0.5 * 50 + 25.5, 1.0);
    EXPECT_EQ(Alpha(pixel), 77u);

    // Lighting off: the unlit pair draws the vertex colour.
    GR_SetLightingEnable(false);
    Quad36(0, 0, W, H, Rgba(200, 100, 50, 77));
    EXPECT_EQ(At(ReadFrame(), W / 2, H / 2), Rgba(200, 100, 50, 77));
}

// With fog off the built-in draws take programs whose pixel shaders test
// no switch (one for the alpha test off, one for it on): every pixel must
// come out as the general programs colour it, byte for byte. The same draws
// are made both ways over a table of formats and states, textures sampled
// between their texels, colours and alphas that round, alphas on both sides
// of the reference; the rows with fog on show that the general programs
// still take those.
TEST_F(DrawBatch, ProgramsWithoutFogColourEveryPixelAsTheGeneralOnesDo)
{
    const uint32_t texels[16] = {
        Rgba(255, 0, 0, 255),   Rgba(0, 255, 0, 200),   Rgba(0, 0, 255, 130),   Rgba(255, 255, 255, 1),
        Rgba(13, 77, 201, 64),  Rgba(250, 3, 99, 255),  Rgba(128, 128, 128, 128), Rgba(7, 200, 33, 90),
        Rgba(90, 60, 30, 17),   Rgba(255, 254, 253, 252), Rgba(0, 0, 0, 0),     Rgba(33, 66, 99, 199),
        Rgba(1, 2, 3, 4),       Rgba(240, 120, 60, 30), Rgba(100, 200, 150, 250), Rgba(77, 77, 77, 77)};
    NativeTexture* texture = NativeTexture_CreateFromPixels(texels, sizeof texels, 4, 4, nullptr,
                                                            SurfaceFormat_RGBA8, 0);
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    auto state = [](int32_t index, uint32_t value) { RenderStateManager::SetState(index, value); };
    const Case cases[] = {
        {"blended, point sampled", [] { GR_SetTextureInterpolation(false); }},
        {"blended, interpolated", [] { GR_SetTextureInterpolation(true); }},
        {"additive, interpolated", [] { GR_SetTextureInterpolation(true); GR_SetBlendMode(1); }},
        {"unblended", [&] { GR_SetTextureInterpolation(true); state(RS_AlphaBlendEnable, 0); }},
        {"lit", [] { GR_SetLightingEnable(true); }},
        {"alpha test at 0", [&] { state(RS_AlphaTestEnable, 1); state(RS_AlphaRef, 0); }},
        {"alpha test at 32, interpolated", [&] {
             GR_SetTextureInterpolation(true);
             state(RS_AlphaTestEnable, 1);
             state(RS_AlphaRef, 32);
         }},
        {"alpha test at 128, additive", [&] {
             GR_SetBlendMode(1);
             state(RS_AlphaTestEnable, 1);
             state(RS_AlphaRef, 128);
         }},
        {"alpha test at 255, unblended", [&] {
             state(RS_AlphaBlendEnable, 0);
             state(RS_AlphaTestEnable, 1);
             state(RS_AlphaRef, 255);
         }},
        {"alpha test and lit", [&] {
             GR_SetLightingEnable(true);
             state(RS_AlphaTestEnable, 1);
             state(RS_AlphaRef, 70);
         }},
        {"fog on", [&] {
             state(RS_FogEnable, 1);
             state(RS_FogColour, 0x00336699);
             state(RS_FogStart, RenderState_FloatBits(15990.0f));
             state(RS_FogEnd, RenderState_FloatBits(16030.0f));
         }},
        {"fog and the alpha test on", [&] {
             state(RS_FogEnable, 1);
             state(RS_FogColour, 0x00336699);
             state(RS_FogStart, RenderState_FloatBits(15990.0f));
             state(RS_FogEnd, RenderState_FloatBits(16030.0f));
             state(RS_AlphaTestEnable, 1);
             state(RS_AlphaRef, 90);
         }},
    };
    const float ambient[4] = {0.2f, 0.3f, 0.4f, 1.0f};
    DeviceLight lights[DeviceStates_Lights] = {};
    for (const Case& c : cases) {
        std::vector<uint32_t> frames[2];
        for (int fogFree = 0; fogFree < 2; ++fogFree) {
            GR_Batch_UseFogFreePrograms(fogFree == 1);
            RenderStateManager::Reset();
            DeviceStates_SetLights(ambient, lights);
            RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
            BeginFrame(Rgba(60, 120, 180, 200));
            c.set();
            Quad16(0, 0, 9, 7, Rgba(200, 100, 50, 127));
            Quad16(5, 3, 14, 20, Rgba(1, 254, 129, 33));
            Quad24(3, 1, 30, 23, Rgba(255, 255, 255, 255), texture);
            Quad24(11, 5, 24, 18, Rgba(21, 21, 21, 128), texture);
            Quad24(17, 9, 31, 22, Rgba(250, 140, 70, 191), texture);
            Quad36(20, 0, 32, 11, Rgba(90, 180, 45, 66));
            frames[fogFree] = ReadFrame();
            GR_SetLightingEnable(false);
        }
        GR_Batch_UseFogFreePrograms(true);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                ASSERT_EQ(At(frames[1], x, y), At(frames[0], x, y)) << c.name << ": pixel " << x << ", " << y;
            }
        }
    }
    GR_Texture_DestroyNative(texture);
}

} // namespace
