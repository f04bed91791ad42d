// Vector sprites drawn on the offscreen device: meshes with and without
// fringes, from the cache and directly, against a processor rasteriser of
// the same triangles made here from the shape's lists; clip masks on the
// stencil buffer; and the mesh cache's reuse, keys, limit and pruning.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Frame.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"
#include "engine/Files/Sprite/VectorSprite_Data.h"
#include "engine/Files/Sprite/VectorSprite_Draw.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tools/datafile/VectorPayloadWriter.h"

namespace {

using namespace gfx_test;

constexpr uint32_t Backdrop = Rgba(10, 20, 30);

// Two subshapes: a solid triangle, and a triangle of vertex colours with a
// stroke below it; every fill edge fringed.
VectorPayloadShape MixedShape()
{
    VectorPayloadShape shape = VectorPayload_SolidShape({2, 2, 14, 3, 6, 12}, Rgba(220, 40, 40));
    VectorPayloadShape blend = VectorPayload_SolidShape({8, 8, 18, 9, 12, 16}, 0);
    VectorPayloadSubshape& sub = blend.subshapes[0];
    sub.fills[0].type = 2;
    sub.meshes[0].vertexColours = {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255)};
    sub.lineColours = {Rgba(250, 250, 0)};
    sub.meshes[0].lineStyle = 0;
    sub.meshes[0].lineVertices = {1, 15, 10, 15, 1, 17};
    sub.meshes[0].lineTriangles = {0, 1, 2};
    shape.subshapes.push_back(sub);
    shape.right = 18;
    shape.bottom = 17;
    return shape;
}

// Each vertex in pixels with its colour.
struct RefVertex {
    float x, y;
    uint32_t colour;
};

// Fringe triangles then the list's triangles, as the shape's lists say,
// placed by scale and offset.
void ReferenceList(const std::vector<float>& vertices, const std::vector<int32_t>& triangles,
                   const std::vector<int32_t>& edges, const std::vector<float>& vectors,
                   const std::vector<uint32_t>& colours, float width, bool fringe, float scale, float dx, float dy,
                   std::vector<RefVertex>* out)
{
    auto at = [&](int32_t i, bool outer) {
        float x = vertices[2 * size_t(i)], y = vertices[2 * size_t(i) + 1];
        if (outer) {
            x += vectors[2 * size_t(i)] * width;
            y += vectors[2 * size_t(i) + 1] * width;
        }
        const uint32_t c = colours[size_t(i) % colours.size()];
        return RefVertex{x * scale + dx, y * scale + dy, outer ? c & 0xFFFFFFu : c};
    };
    if (fringe)
        for (size_t e = 0; e + 1 < edges.size(); e += 2) {
            const int32_t a = edges[e], b = edges[e + 1];
            out->insert(out->end(), {at(a, false), at(b, false), at(a, true), at(a, true), at(b, false), at(b, true)});
        }
    for (int32_t i : triangles) out->push_back(at(i, false));
}

std::vector<RefVertex> ReferenceTriangles(const VectorPayloadShape& shape, float width, bool fringe, float scale,
                                          float dx, float dy)
{
    std::vector<RefVertex> out;
    for (const VectorPayloadSubshape& sub : shape.subshapes)
        for (const VectorPayloadMesh& m : sub.meshes) {
            const VectorPayloadFill& fill = sub.fills[size_t(m.fillStyle)];
            const std::vector<uint32_t> colours = fill.type == 1 ? std::vector<uint32_t>{fill.colour} : m.vertexColours;
            ReferenceList(m.fillVertices, m.fillTriangles, m.fillFringeEdges, m.fillFringeVectors, colours, width,
                          fringe, scale, dx, dy, &out);
            if (m.lineStyle >= 0)
                ReferenceList(m.lineVertices, m.lineTriangles, m.lineFringeEdges, m.lineFringeVectors,
                              {sub.lineColours[size_t(m.lineStyle)]}, width, fringe, scale, dx, dy, &out);
        }
    return out;
}

// Pixel centres sampled against each triangle in order, colours blended by
// their alpha over the background.
std::vector<uint32_t> Rasterise(const std::vector<RefVertex>& v, int32_t w, int32_t h, uint32_t background)
{
    std::vector<float> rgb(size_t(w) * h * 3);
    for (size_t p = 0; p < size_t(w) * h; ++p)
        for (int k = 0; k < 3; ++k) rgb[3 * p + size_t(k)] = float((background >> (8 * k)) & 0xFF);
    for (size_t t = 0; t + 2 < v.size(); t += 3) {
        const RefVertex &a = v[t], &b = v[t + 1], &c = v[t + 2];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(area) < 1e-9f) continue;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                const float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                const float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                const float wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                auto channel = [&](int k) {
                    return wa * float((a.colour >> (8 * k)) & 0xFF) + wb * float((b.colour >> (8 * k)) & 0xFF) +
                           wc * float((c.colour >> (8 * k)) & 0xFF);
                };
                const float alpha = channel(3) / 255.0f;
                float* dst = &rgb[3 * (size_t(y) * w + size_t(x))];
                for (int k = 0; k < 3; ++k) dst[k] = channel(k) * alpha + dst[k] * (1 - alpha);
            }
    }
    std::vector<uint32_t> out(size_t(w) * h);
    for (size_t p = 0; p < out.size(); ++p)
        out[p] = Rgba(uint32_t(std::lround(rgb[3 * p])), uint32_t(std::lround(rgb[3 * p + 1])),
                      uint32_t(std::lround(rgb[3 * p + 2])));
    return out;
}

// Pixels whose colour differs from the reference by more than a few levels
// in some channel (rasterisers may differ on pixels whose centre lies on an
// edge).
int32_t Mismatches(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want)
{
    int32_t n = 0;
    for (size_t p = 0; p < want.size(); ++p)
        for (int k = 0; k < 3; ++k)
            if (std::abs(int32_t((got[p] >> (8 * k)) & 0xFF) - int32_t((want[p] >> (8 * k)) & 0xFF)) > 6) {
                ++n;
                break;
            }
    return n;
}

int32_t CountColour(const std::vector<uint32_t>& pixels, uint32_t colour)
{
    return int32_t(std::count_if(pixels.begin(), pixels.end(), [&](uint32_t p) { return (p & 0xFFFFFF) == (colour & 0xFFFFFF); }));
}

class VectorSpriteDrawTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        Draw_SetAlpha(1.0f);
        Sprite_NoCull = true;
        VectorSpriteCache_Reset();
        VectorSprite_AA() = VectorSpriteAASettings{};
        MainLoop_FrameCounter = 100;
    }
    void TearDown() override
    {
        Sprite_FreeAll();
        VectorSpriteCache_Reset();
        VectorSprite_AA() = VectorSpriteAASettings{};
        Sprite_NoCull = false;
        GraphicsTest::TearDown();
    }

    // A kind-3 sprite of these shapes in a new slot.
    CSprite* VectorSprite(const std::vector<VectorPayloadShape>& shapes)
    {
        VectorPayload p;
        p.shapes = shapes;
        p.durations.assign(shapes.size(), 1.0f);
        const std::vector<uint8_t> bytes = VectorPayload_WriteVector(p, 4);
        CSprite* sprite = Sprite_Get(Sprite_AddEmpty(nullptr));
        std::string error;
        EXPECT_TRUE(sprite->LoadVectorData(bytes.data(), uint32_t(bytes.size()), 0, 0, 4, &error)) << error;
        return sprite;
    }

    VectorShapeSet* Shape(CSprite* sprite, size_t i = 0) { return sprite->vectorFrames->shapes[i].get(); }
};

TEST_F(VectorSpriteDrawTest, MeshesMatchAProcessorRasteriser)
{
    const VectorPayloadShape shape = MixedShape();
    CSprite* sprite = VectorSprite({shape});
    struct Case {
        bool antiAlias;
        int64_t limit;
    };
    for (const Case c : {Case{false, 33554432}, Case{true, 33554432}, Case{false, 0}, Case{true, 0}}) {
        SCOPED_TRACE(std::string(c.antiAlias ? "fringes" : "no fringes") + (c.limit > 0 ? ", cached" : ", direct"));
        VectorSpriteCache_Reset();
        VectorSpriteCache_SetLimit(c.limit);
        VectorSprite_AA().svg = c.antiAlias;
        BeginFrame(Backdrop);
        sprite->Draw(0, 4, 2, 1.25f, 1.25f, 0, 0xFFFFFF, 1.0f);
        const std::vector<uint32_t> got = ReadFrame();
        // A fringe of one pixel is 1 / 1.25 shape units wide.
        const std::vector<uint32_t> want =
            Rasterise(ReferenceTriangles(shape, 1 / 1.25f, c.antiAlias, 1.25f, 4, 2), W, H, Backdrop);
        EXPECT_LT(CountColour(want, Backdrop), W * H - 100) << "the reference covers the shape";
        EXPECT_LE(Mismatches(got, want), 4);
        EXPECT_EQ(VectorSpriteCache_Settings().meshCount, c.limit > 0 ? 1 : 0);
    }
    // The fringes show: the two renderings differ along the outlines.
    const std::vector<uint32_t> plain = Rasterise(ReferenceTriangles(shape, 0.8f, false, 1.25f, 4, 2), W, H, Backdrop);
    const std::vector<uint32_t> fringed = Rasterise(ReferenceTriangles(shape, 0.8f, true, 1.25f, 4, 2), W, H, Backdrop);
    EXPECT_GT(Mismatches(plain, fringed), 20);
}

// A mask at depth 1 clipping to depth 3 over shapes at depths 2, 3 and 4:
// the first two show inside the mask only, the last everywhere, the mask
// itself nowhere; the stencil is back to 0 afterwards.
TEST_F(VectorSpriteDrawTest, ClipMasksCoverTheDepthsTheyName)
{
    auto rect = [](float x0, float y0, float x1, float y1, uint32_t colour) {
        // Twips: 20 to a pixel.
        x0 *= 20, y0 *= 20, x1 *= 20, y1 *= 20;
        VectorPayloadItem item;
        item.shape = VectorPayload_SolidShape({x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1}, colour);
        return item;
    };
    SwfPayload p;
    p.items = {rect(0, 0, 16, 24, Rgba(255, 255, 255)), rect(0, 0, 32, 8, Rgba(255, 0, 0)),
               rect(0, 8, 32, 16, Rgba(0, 255, 0)), rect(0, 16, 32, 24, Rgba(0, 0, 255))};
    p.bounds[1] = 640;
    p.bounds[3] = 480;
    VectorPayloadFrame frame;
    for (int32_t i = 0; i < 4; ++i) {
        VectorPayloadPlacement pl;
        pl.item = i;
        pl.depth = i + 1;
        pl.clipDepth = i == 0 ? 3 : 0;
        frame.placements.push_back(pl);
    }
    p.frames = {frame};
    const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
    CSprite* sprite = Sprite_Get(Sprite_AddEmpty("spr_masked"));
    ASSERT_TRUE(sprite->LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, nullptr));

    // The frame gets a depth-stencil target of its own.
    NativeTexture* depth = NativeTexture_Create(W, H, 0, NativeCreate_Depth, SurfaceFormat_Depth);
    for (int64_t limit : {int64_t{33554432}, int64_t{0}}) {
        SCOPED_TRACE(limit > 0 ? "cached" : "direct");
        VectorSpriteCache_SetLimit(limit);
        BeginFrame(Backdrop);
        GR_SetRenderTarget(0, GR_FrameBufferTexture(), depth);
        GR_ClearTarget(Backdrop, 1.0f, 0, 7);
        const uint32_t writes = RenderStateManager::GetState(RS_ColourWriteEnable);
        sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
        EXPECT_EQ(RenderStateManager::GetState(RS_StencilEnable), 0u) << "the states come back";
        EXPECT_EQ(RenderStateManager::GetState(RS_ColourWriteEnable), writes);
        const std::vector<uint32_t> px = ReadFrame();
        EXPECT_EQ(At(px, 4, 4) & 0xFFFFFF, Rgba(255, 0, 0) & 0xFFFFFF) << "depth 2 inside the mask";
        EXPECT_EQ(At(px, 24, 4) & 0xFFFFFF, Backdrop & 0xFFFFFF) << "depth 2 outside the mask";
        EXPECT_EQ(At(px, 4, 12) & 0xFFFFFF, Rgba(0, 255, 0) & 0xFFFFFF) << "depth 3 inside the mask";
        EXPECT_EQ(At(px, 24, 12) & 0xFFFFFF, Backdrop & 0xFFFFFF) << "depth 3 outside the mask";
        EXPECT_EQ(At(px, 4, 20) & 0xFFFFFF, Rgba(0, 0, 255) & 0xFFFFFF) << "depth 4 is not masked";
        EXPECT_EQ(At(px, 24, 20) & 0xFFFFFF, Rgba(0, 0, 255) & 0xFFFFFF);
        EXPECT_EQ(CountColour(px, Rgba(255, 255, 255)), 0) << "a mask draws no colour";

        // Only where the stencil holds 0 may a quad tested for 0 draw: everywhere.
        RenderStateManager::SetState(RS_StencilEnable, 1);
        RenderStateManager::SetState(RS_StencilFunc, 3);
        RenderStateManager::SetState(RS_StencilRef, 0);
        Quad16(0, 0, float(W), float(H), Rgba(9, 9, 9));
        RenderStateManager::SetState(RS_StencilEnable, 0);
        EXPECT_EQ(CountColour(ReadFrame(), Rgba(9, 9, 9)), W * H);
        GR_SetRenderTarget(0, GR_FrameBufferTexture(), nullptr);
    }
    GR_Texture_DestroyNative(depth);
}

// A cached mesh stores each distinct corner once and draws the triangles
// through indices: a quad of two triangles has four corners, a lone
// triangle's fringe adds its outer points; the picture is the direct path's.
TEST_F(VectorSpriteDrawTest, CachedMeshesStoreSharedCornersOnce)
{
    CSprite* sprite = VectorSprite({VectorPayload_SolidShape({0, 0, 32, 0, 32, 24, 0, 0, 32, 24, 0, 24}, Rgba(0, 90, 200))});
    VectorShapeSet* shape = Shape(sprite);
    const int32_t multiply[4] = {256, 256, 256, 256}, add[4] = {0, 0, 0, 0};
    BeginFrame(Backdrop);
    VectorMeshGPU* plain = VectorShape_BuildVertices(*shape, shape->plainVertexCount, 0, false, false, multiply, add, 0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->indexCount, 6u);
    EXPECT_EQ(plain->distinctVertices, 4u);
    EXPECT_EQ(plain->vertices->size, 4u * 16u);
    VectorShape_FreeVertices(plain);
    VectorMeshGPU* fringed =
        VectorShape_BuildVertices(*shape, shape->fringeVertexCount, 1.0f, true, true, multiply, add, 0, 0);
    ASSERT_NE(fringed, nullptr);
    EXPECT_EQ(fringed->indexCount, shape->fringeVertexCount);
    EXPECT_LT(fringed->distinctVertices, fringed->indexCount);
    VectorShape_FreeVertices(fringed);

    std::vector<uint32_t> pictures[2];
    for (int64_t limit : {int64_t{33554432}, int64_t{0}}) {
        VectorSpriteCache_SetLimit(limit);
        BeginFrame(Backdrop);
        sprite->Draw(0, 3, 5, 1.5f, 1.5f, 0, 0xFFFFFF, 1.0f);
        pictures[limit == 0] = ReadFrame();
    }
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(shape), 0) << "limit 0 detached the mesh";
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the indexed mesh draws the direct path's pixels";
}

TEST_F(VectorSpriteDrawTest, CacheReusesMeshesWithinAFactorOfTheFringeWidth)
{
    CSprite* sprite = VectorSprite({MixedShape()});
    VectorShapeSet* shape = Shape(sprite);
    EXPECT_EQ(VectorSpriteCache_GetOldestEntryAge(), -1) << "before any cached draw";
    BeginFrame(Backdrop);
    sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    sprite->Draw(0, 0, 0, 1, 1, 0, 0x00FF00, 1.0f);
    EXPECT_EQ(VectorSpriteCache_ShapeEntryCount(shape), 2) << "two colours, two entries";
    EXPECT_EQ(VectorSpriteCache_GetOldestEntryAge(), 0);

    // Without fringes one mesh serves every zoom.
    for (float zoom : {0.5f, 1.3f, 3.0f}) sprite->Draw(0, 0, 0, zoom, zoom, 0, 0xFFFFFF, 1.0f);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(shape), 2);

    // With fringes: 1.2 times the zoom reuses the mesh, 1.3 times builds one.
    VectorSprite_AA().svg = true;
    sprite->Draw(0, 0, 0, 1, 1, 0, 0xFF0000, 1.0f);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(shape), 3);
    sprite->Draw(0, 0, 0, 1.2f, 1.2f, 0, 0xFF0000, 1.0f);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(shape), 3);
    sprite->Draw(0, 0, 0, 1.3f, 1.3f, 0, 0xFF0000, 1.0f);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(shape), 4);
    EXPECT_EQ(VectorSpriteCache_ShapeEntryCount(shape), 3);
    const int64_t mesh = int64_t(shape->plainVertexCount) * 16 + 72;
    const int64_t fringed = int64_t(shape->fringeVertexCount) * 16 + 72;
    EXPECT_EQ(VectorSpriteCache_Settings().used, 2 * mesh + 2 * fringed);
    EXPECT_EQ(VectorSpriteCache_Settings().maxUsed, VectorSpriteCache_Settings().used);

    // Limit 0: no mesh is built, every draw goes directly.
    VectorSpriteCache_SetLimit(0);
    EXPECT_EQ(VectorSpriteCache_Settings().maxUsed, 0);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(shape), 0) << "meshes drawn just now are detached, not reused";
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 4) << "they wait in the list";
    sprite->Draw(0, 0, 0, 2, 2, 0, 0x0000FF, 1.0f);
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 4);
    MainLoop_FrameCounter += 3;
    VectorSprite_PruneCache();
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 0) << "over the limit: freed once 3 frames old";
    EXPECT_EQ(VectorSpriteCache_Settings().used, 0);
    EXPECT_EQ(VectorSpriteCache_GetOldestEntryAge(), -1);
}

TEST_F(VectorSpriteDrawTest, MakingRoomSparesRecentMeshesAndPruningTakesOldOnes)
{
    CSprite* a = VectorSprite({MixedShape()});
    CSprite* b = VectorSprite({VectorPayload_SolidShape({0, 0, 9, 0, 0, 9}, Rgba(1, 2, 3))});
    BeginFrame(Backdrop);
    a->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    const int64_t one = VectorSpriteCache_Settings().used;
    VectorSpriteCache_SetLimit(one + 10);
    b->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(Shape(b)), 0) << "a drawn this frame: b goes directly";
    MainLoop_FrameCounter += 3;
    b->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(Shape(a)), 0) << "a, 3 frames old, made room";
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(Shape(b)), 1);

    // Pruning by age: nothing before the prune age, then the old meshes.
    VectorSpriteCache_SetLimit(33554432);
    a->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    VectorSpriteCache_Settings().pruneAge = 50;
    VectorSpriteCache_Settings().pruneFraction = 1.0f;
    MainLoop_FrameCounter += 49;
    VectorSprite_PruneCache();
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 2);
    MainLoop_FrameCounter += 1;
    b->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    VectorSprite_PruneCache();
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(Shape(a)), 0) << "50 frames undrawn";
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(Shape(b)), 1) << "drawn this frame";
    EXPECT_EQ(VectorSpriteCache_GetOldestEntryAge(), 0);
}

// Freeing a sprite whose shapes hold meshes leaves them detached in the
// list; evicting and pruning them later touches nothing freed.
TEST_F(VectorSpriteDrawTest, FreeingASpriteThenPruningIsSafe)
{
    CSprite* a = VectorSprite({MixedShape(), MixedShape()});
    BeginFrame(Backdrop);
    for (int frame = 0; frame < 2; ++frame)
        for (uint32_t colour : {0xFFFFFFu, 0x00FF00u}) a->Draw(float(frame), 0, 0, 1, 1, 0, colour, 1.0f);
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 4);
    ASSERT_TRUE(Sprite_Delete(a->GetIndex()));
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 4);
    const int64_t used = VectorSpriteCache_Settings().used;
    VectorSpriteCache_SetLimit(used / 2); // evicts nothing yet: all drawn this frame
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 4);
    MainLoop_FrameCounter += 5;
    VectorSprite_PruneCache();
    EXPECT_LE(VectorSpriteCache_Settings().used, used / 2);
    VectorSpriteCache_SetLimit(0);
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 0);

    // A replaced sprite frees its shapes the same way.
    CSprite* b = VectorSprite({MixedShape()});
    b->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    VectorSpriteCache_SetLimit(33554432);
    b->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    b->Free();
    MainLoop_FrameCounter += 5000;
    VectorSprite_PruneCache();
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 0);
}

// The direct path leaves out a sub-shape too large for its tables, with a
// line each time it is drawn.
TEST_F(VectorSpriteDrawTest, OversizedSubshapesAreLeftOutEachDraw)
{
    VectorPayloadShape big = VectorPayload_SolidShape({0, 0, 30, 0, 0, 20}, Rgba(200, 0, 0));
    big.subshapes[0].meshes[0].fillVertices.resize(2 * 65537, 1.0f);
    big.subshapes[0].meshes[0].fillFringeVectors.clear();
    big.subshapes[0].meshes[0].fillFringeEdges.clear();
    CSprite* sprite = VectorSprite({big});
    VectorSpriteCache_SetLimit(0);
    CollectLog();
    BeginFrame(Backdrop);
    sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    const std::string line = VectorSprite_TooManyVertices;
    const std::string& log = Logged();
    EXPECT_EQ(log.find(line) != std::string::npos && log.find(line, log.find(line) + 1) != std::string::npos, true)
        << log;
    EXPECT_EQ(CountColour(ReadFrame(), Rgba(200, 0, 0)), 0);
}

} // namespace

namespace {

// A kind-1 sprite of one item covering the 32 x 24 target (in twips) with
// the given fill, placed once.
CSprite* FilledSwfSprite(const VectorPayloadFill& fill, const std::vector<VectorPayloadItem>& extraItems)
{
    SwfPayload p;
    p.items = extraItems;
    VectorPayloadItem item;
    item.id = 1;
    item.shape = VectorPayload_SolidShape({0, 0, 640, 0, 640, 480, 0, 0, 640, 480, 0, 480}, 0);
    item.shape.subshapes[0].fills = {fill};
    p.items.push_back(item);
    VectorPayloadFrame frame;
    VectorPayloadPlacement pl;
    pl.item = int32_t(p.items.size()) - 1;
    frame.placements = {pl};
    p.frames = {frame};
    const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
    CSprite* sprite = Sprite_Get(Sprite_AddEmpty(nullptr));
    EXPECT_TRUE(sprite->LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, nullptr));
    return sprite;
}

} // namespace

// Textured fills go directly: a linear gradient's own ramp texture across
// its square, and a bitmap fill from one of the sprite's page entries.
TEST_F(VectorSpriteDrawTest, GradientAndBitmapFillsSampleTheirTextures)
{
    GR_SetTextureInterpolation(false);
    VectorPayloadFill gradient;
    gradient.type = 2;
    gradient.gradientKind = 0;
    gradient.entries = {{0, Rgba(0, 0, 0)}, {255, Rgba(255, 255, 255)}};
    // Twips 0 .. 640 onto the gradient square -16384 .. 16384.
    gradient.matrix[0] = 32768.0f / 640.0f;
    gradient.matrix[2] = -16384.0f;
    gradient.matrix[4] = 1.0f;
    CSprite* ramp = FilledSwfSprite(gradient, {});
    EXPECT_TRUE(ramp->swfData->items[0].shape->needsTextureCoordinates);
    BeginFrame(Backdrop);
    ramp->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    std::vector<uint32_t> px = ReadFrame();
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 0) << "textured fills are never cached";
    for (int32_t x = 0; x < W; ++x) {
        // Pixel centre x + 0.5 of 32 is ratio (x + 0.5) / 32 x 256 on the ramp.
        const int32_t want = std::min(255, int32_t((float(x) + 0.5f) / 32.0f * 256.0f));
        EXPECT_NEAR(int32_t(Red(At(px, x, 12))), want, 9) << x;
        EXPECT_EQ(Red(At(px, x, 3)), Red(At(px, x, 20))) << "a linear ramp is the same down a column";
    }

    // A 2 x 2 bitmap: red, green / blue, white; one bitmap pixel is 16
    // screen pixels, clamped past its edge.
    const uint32_t texels[4] = {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255), Rgba(255, 255, 255)};
    const int32_t id = GR_Texture_CreateFromPixels(2, 2, texels, sizeof texels, SurfaceFormat_RGBA8, 0);
    ASSERT_GE(id, 0);
    TexturePageEntry entry{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, int16_t(id)};
    VectorPayloadItem bitmap;
    bitmap.type = 2;
    bitmap.id = 9;
    bitmap.width = bitmap.height = 2;
    bitmap.entryIndex = 0;
    VectorPayloadFill fill;
    fill.type = 3;
    fill.bitmapId = 9;
    fill.bitmapSubtype = 1; // clipped
    fill.matrix[0] = 1.0f / 320.0f;
    fill.matrix[4] = 1.0f / 320.0f;
    CSprite* tiles = FilledSwfSprite(fill, {bitmap});
    tiles->frames = static_cast<TexturePageEntry**>(MemoryManager_Alloc(sizeof(TexturePageEntry*), __FILE__, __LINE__, true));
    tiles->frames[0] = &entry;
    tiles->fillEntryCount = 1;
    BeginFrame(Backdrop);
    const uint32_t addressU = RenderStateManager::GetSamplerState(0, SS_AddressU);
    tiles->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    px = ReadFrame();
    EXPECT_EQ(At(px, 4, 4) & 0xFFFFFF, texels[0] & 0xFFFFFF);
    EXPECT_EQ(At(px, 20, 4) & 0xFFFFFF, texels[1] & 0xFFFFFF);
    EXPECT_EQ(At(px, 4, 20) & 0xFFFFFF, texels[2] & 0xFFFFFF) << "past the bitmap's bottom edge, clamped";
    EXPECT_EQ(At(px, 28, 20) & 0xFFFFFF, texels[3] & 0xFFFFFF);
    EXPECT_EQ(RenderStateManager::GetSamplerState(0, SS_AddressU), addressU) << "the sampler comes back";
    tiles->Free();
    GR_Texture_FreeNative(id);
}

// Colour transforms from the data at the ends of their range clamp, on both
// paths, without overflowing on the way.
TEST_F(VectorSpriteDrawTest, ExtremeColourTransformsClamp)
{
    SwfPayload p;
    VectorPayloadItem item;
    item.shape = VectorPayload_SolidShape({0, 0, 640, 0, 640, 480, 0, 0, 640, 480, 0, 480}, Rgba(100, 100, 100));
    p.items = {item};
    VectorPayloadFrame frame;
    VectorPayloadPlacement pl;
    for (int k = 0; k < 4; ++k) {
        pl.multiply[k] = k == 2 ? INT32_MIN : INT32_MAX;
        pl.add[k] = k == 1 ? INT32_MIN : INT32_MAX;
    }
    frame.placements = {pl};
    p.frames = {frame};
    const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
    CSprite* sprite = Sprite_Get(Sprite_AddEmpty(nullptr));
    ASSERT_TRUE(sprite->LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, nullptr));
    for (int64_t limit : {int64_t{33554432}, int64_t{0}}) {
        VectorSpriteCache_SetLimit(limit);
        BeginFrame(Backdrop);
        sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
        EXPECT_EQ(At(ReadFrame(), 16, 12) & 0xFFFFFF, Rgba(255, 0, 255) & 0xFFFFFF) << limit;
    }
}

// Bitmaps stored inside an old payload (before version 8) become the items'
// own textures: palette rows (here with a clear entry) and a JPEG whose
// tables are the payload's shared ones; a bitmap naming an index past its
// palette gets none.
TEST_F(VectorSpriteDrawTest, InlineBitmapsOfOldPayloadsDecode)
{
    GR_SetTextureInterpolation(false);
    const std::vector<uint8_t> palette = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255, 255};

    SwfPayload p;
    p.version = 7;
    VectorPayloadItem bitmap;
    bitmap.type = 2;
    bitmap.id = 9;
    VectorPayload_PaletteBitmap(&bitmap, 8, 2, 2, {0, 1, 2, 3}, palette); // blue clear
    VectorPayloadItem broken = bitmap;
    broken.id = 10;
    broken.image[1] = 4;
    VectorPayloadItem shared;
    shared.type = 2;
    shared.id = 11;
    shared.bitmapKind = 0;
    std::ifstream in(std::string(LH_IMAGE_DIR) + "/jpeg_rgb.jpg", std::ios::binary);
    const std::vector<uint8_t> jpeg{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(VectorPayload_SplitJpegTables(jpeg, &p.tables, &shared.image));
    VectorPayloadItem item;
    item.id = 1;
    item.shape = VectorPayload_SolidShape({0, 0, 640, 0, 640, 480, 0, 0, 640, 480, 0, 480}, 0);
    VectorPayloadFill fill;
    fill.type = 3;
    fill.bitmapId = 9;
    fill.bitmapSubtype = 1;
    fill.matrix[0] = fill.matrix[4] = 1.0f / 320.0f;
    item.shape.subshapes[0].fills = {fill};
    p.items = {bitmap, broken, shared, item};
    VectorPayloadFrame frame;
    frame.placements.resize(1);
    frame.placements[0].item = 3;
    p.frames = {frame};
    const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
    CSprite* sprite = Sprite_Get(Sprite_AddEmpty(nullptr));
    ASSERT_TRUE(sprite->LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, nullptr));
    EXPECT_GE(sprite->swfData->items[0].textureId, 0);
    EXPECT_LT(sprite->swfData->items[1].textureId, 0) << "an index past the palette makes no texture";
    EXPECT_GE(sprite->swfData->items[2].textureId, 0) << "the shared tables reach the JPEG";
    BeginFrame(Backdrop);
    sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    const std::vector<uint32_t> px = ReadFrame();
    EXPECT_EQ(At(px, 4, 4) & 0xFFFFFF, Rgba(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(At(px, 20, 4) & 0xFFFFFF, Rgba(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(At(px, 4, 20) & 0xFFFFFF, Backdrop & 0xFFFFFF) << "the alpha block cleared blue";
    EXPECT_EQ(At(px, 28, 20) & 0xFFFFFF, Rgba(255, 255, 255) & 0xFFFFFF);
}

// A recovered device drops the cached meshes with its buffers; the next
// draw builds them again on the new device.
TEST_F(VectorSpriteDrawTest, DeviceRecoveryDropsTheCachedMeshes)
{
    CSprite* sprite = VectorSprite({VectorPayload_SolidShape({0, 0, 32, 0, 32, 24, 0, 0, 32, 24, 0, 24}, Rgba(0, 200, 0))});
    BeginFrame(Backdrop);
    sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 1);
    GR_D3D_EndFrame();
    GR_D3D_RecoverDevice();
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 0);
    EXPECT_EQ(VectorSpriteCache_Settings().used, 0);
    EXPECT_EQ(VectorSpriteCache_ShapeMeshCount(Shape(sprite)), 0);
    BeginFrame(Backdrop);
    sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f);
    EXPECT_EQ(VectorSpriteCache_Settings().meshCount, 1);
    EXPECT_EQ(At(ReadFrame(), 16, 12) & 0xFFFFFF, Rgba(0, 200, 0) & 0xFFFFFF);
}

// Stretched vector frames ignore the origin; tiled ones repeat across the
// region on a tiled axis and stay where asked on the other.
TEST_F(VectorSpriteDrawTest, StretchedAndTiledFrames)
{
    CSprite* sprite = VectorSprite({VectorPayload_SolidShape({0, 0, 8, 0, 8, 6, 0, 0, 8, 6, 0, 6}, Rgba(0, 0, 220))});
    ASSERT_EQ(sprite->width, 8);
    ASSERT_EQ(sprite->height, 6);
    sprite->originX = 4;
    sprite->originY = 3;
    const uint32_t blue = Rgba(0, 0, 220) & 0xFFFFFF;
    BeginFrame(Backdrop);
    sprite->DrawStretched(0, 2, 2, 16, 12, 0xFFFFFF, 1.0f);
    std::vector<uint32_t> px = ReadFrame();
    EXPECT_EQ(At(px, 2, 2) & 0xFFFFFF, blue);
    EXPECT_EQ(At(px, 17, 13) & 0xFFFFFF, blue);
    EXPECT_EQ(At(px, 19, 7) & 0xFFFFFF, Backdrop & 0xFFFFFF);
    EXPECT_EQ(At(px, 1, 7) & 0xFFFFFF, Backdrop & 0xFFFFFF);

    // Tiled across x only: pivots at 7 - 8k, rows only where the frame is (2 .. 7).
    BeginFrame(Backdrop);
    sprite->DrawTiled(0, 7, 5, 1, 1, true, false, 0, 0, float(W), float(H), 0xFFFFFF, 1.0f);
    px = ReadFrame();
    for (int32_t x : {0, 5, 16, 31}) EXPECT_EQ(At(px, x, 4) & 0xFFFFFF, blue) << x;
    EXPECT_EQ(At(px, 16, 1) & 0xFFFFFF, Backdrop & 0xFFFFFF);
    EXPECT_EQ(At(px, 16, 9) & 0xFFFFFF, Backdrop & 0xFFFFFF);
    // Both axes: the whole target.
    BeginFrame(Backdrop);
    sprite->DrawTiled(0, 7, 5, 1, 1, true, true, 0, 0, float(W), float(H), 0xFFFFFF, 1.0f);
    EXPECT_EQ(CountColour(ReadFrame(), blue), W * H);
}
