// Skeleton drawing without a device: the batch, the tint upload and the page
// textures are recorded through the drawing hooks, and the emitted vertices
// are compared with lists worked out by hand. The page-file decoding runs on
// the offscreen device.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Animation/SkeletonGlueFixture.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

using namespace skeleton_glue_test;

namespace {

struct DrawnVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

struct Batch {
    NativeTexture* texture;
    int32_t count;
    uint32_t blend[4];
    size_t first; // index into Recorder::vertices
};

struct Recorder {
    std::vector<DrawnVertex> vertices;
    std::vector<Batch> batches;
    int uploads = 0;
    int flushes = 0;
    int32_t uniform = -1;
    std::vector<std::vector<float>> tints;
};
Recorder* g_recorder = nullptr;
int g_textureA = 0, g_textureB = 0;

void* RecordAlloc(int32_t, NativeTexture* texture, uint32_t, int32_t n)
{
    Batch b{texture, n,
            {RenderStateManager::GetState(RS_SrcBlend), RenderStateManager::GetState(RS_DestBlend),
             RenderStateManager::GetState(RS_SrcBlendAlpha), RenderStateManager::GetState(RS_DestBlendAlpha)},
            g_recorder->vertices.size()};
    g_recorder->batches.push_back(b);
    g_recorder->vertices.resize(g_recorder->vertices.size() + static_cast<size_t>(n));
    return &g_recorder->vertices[b.first];
}
void RecordFlush() { ++g_recorder->flushes; }
int32_t RecordFindUniform(const ShaderRecord*) { return g_recorder->uniform; }
void RecordTint(int32_t, const float v[4])
{
    ++g_recorder->uploads;
    g_recorder->tints.emplace_back(v, v + 4);
}
NativeTexture* RecordPage(const spAtlasPage* page, float rect[4])
{
    rect[0] = rect[1] = 0;
    rect[2] = rect[3] = 1;
    if (page == nullptr) return nullptr;
    return reinterpret_cast<NativeTexture*>(page->index == 0 ? &g_textureA : &g_textureB);
}

const char* kDrawAtlas =
    "page a.png\nsize 64 64\nregion body\nbounds 0 0 32 32\n"
    "page b.png\nsize 64 64\npma 1\nregion glow\nbounds 0 0 16 16\n";

// body: additive on a plain page; glow: normal on a premultiplied page; both
// with the same dark colour. "clipped" puts a clipping square in front.
const char* kDrawJson = R"({
  "bones": [{"name": "root"}],
  "slots": [
    {"name": "clip", "bone": "root", "attachment": "square"},
    {"name": "body", "bone": "root", "attachment": "body", "blend": "additive", "dark": "336699"},
    {"name": "glow", "bone": "root", "attachment": "glow", "color": "ffffff80", "dark": "336699"}
  ],
  "skins": [{"name": "default", "attachments": {
    "clip": {"square": {"type": "clipping", "end": "body", "vertexCount": 4,
                        "vertices": [0, 0, 8, 0, 8, 8, 0, 8]}},
    "body": {"body": {"width": 32, "height": 32}},
    "glow": {"glow": {"width": 16, "height": 16}}
  }}],
  "animations": {"still": {}}
})";

class SkeletonDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        saved_ = Skeleton_DrawHooks;
        Skeleton_DrawHooks = {&RecordAlloc, &RecordFlush, &RecordFindUniform, &RecordTint, &RecordPage};
        Skeleton_ResetTintCache();
        g_recorder = &recorder_;
        savedModes_ = SkeletonBlendModes;
        savedOverride_ = SkeletonBlendOverride;
        SkeletonBlendModes = false;
        SkeletonBlendOverride = true;
        SetOrdinaryBlend();
        std::vector<uint8_t> bytes = Payload(3, kDrawJson, kDrawAtlas);
        data_ = std::make_unique<CSkeletonSprite>();
        ASSERT_TRUE(data_->LoadFromData(bytes.data(), bytes.size(), nullptr, 0)) << CSkeletonSprite::LastError();
        spBone_setYDown(1);
        skeleton_ = std::make_unique<CSkeletonInstance>(data_.get());
        skeleton_->Update(0, 1, 1, 0, nullptr, nullptr);
    }
    void TearDown() override
    {
        Skeleton_DrawHooks = saved_;
        Skeleton_ResetTintCache();
        SkeletonBlendModes = savedModes_;
        SkeletonBlendOverride = savedOverride_;
        g_recorder = nullptr;
    }
    static void SetOrdinaryBlend()
    {
        RenderStateManager::SetState(RS_SrcBlend, 5);
        RenderStateManager::SetState(RS_DestBlend, 6);
        RenderStateManager::SetState(RS_SrcBlendAlpha, 5);
        RenderStateManager::SetState(RS_DestBlendAlpha, 6);
    }
    void Draw(float x = 0, float y = 0, float angle = 0, uint32_t colour = 0xFFFFFF, float alpha = 1)
    {
        Skeleton_Draw(data_.get(), skeleton_->GetSkeleton(), x, y, colour, alpha, angle);
    }
    void WithoutClip() { skeleton_->SetAttachment("clip", nullptr, false); }

    Recorder recorder_;
    SkeletonDrawHooks saved_{};
    bool savedModes_ = false, savedOverride_ = true;
    std::unique_ptr<CSkeletonSprite> data_;
    std::unique_ptr<CSkeletonInstance> skeleton_;
};

TEST_F(SkeletonDrawTest, BlendModesUnderBothSwitches)
{
    WithoutClip();
    // Defaults: the additive slot on a plain page keeps the ordinary blend;
    // the premultiplied page switches to (one, inverse source alpha).
    Draw();
    ASSERT_EQ(recorder_.batches.size(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(recorder_.batches[0].blend, recorder_.batches[0].blend + 4),
              (std::vector<uint32_t>{5, 6, 5, 6}));
    EXPECT_EQ(std::vector<uint32_t>(recorder_.batches[1].blend, recorder_.batches[1].blend + 4),
              (std::vector<uint32_t>{2, 6, 2, 6}));
    EXPECT_EQ(RenderStateManager::GetState(RS_SrcBlend), 5u);
    EXPECT_EQ(RenderStateManager::GetState(RS_DestBlend), 6u);

    recorder_.batches.clear();
    SkeletonBlendModes = true;
    Draw();
    ASSERT_EQ(recorder_.batches.size(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(recorder_.batches[0].blend, recorder_.batches[0].blend + 4),
              (std::vector<uint32_t>{5, 2, 5, 2}));
    EXPECT_EQ(recorder_.batches[1].blend[0], 2u);
    // The blend in force before the skeleton is back afterwards.
    EXPECT_EQ(RenderStateManager::GetState(RS_SrcBlend), 5u);
    EXPECT_EQ(RenderStateManager::GetState(RS_DestBlend), 6u);

    // With the override alone and another blend in force nothing changes.
    recorder_.batches.clear();
    SkeletonBlendModes = false;
    RenderStateManager::SetState(RS_DestBlend, 2);
    RenderStateManager::SetState(RS_DestBlendAlpha, 2);
    Draw();
    ASSERT_EQ(recorder_.batches.size(), 2u);
    EXPECT_EQ(recorder_.batches[1].blend[0], 5u);
    EXPECT_EQ(recorder_.batches[1].blend[1], 2u);
    SetOrdinaryBlend();
}

TEST_F(SkeletonDrawTest, PremultipliedPagesMultiplyTheColourByAlpha)
{
    WithoutClip();
    Draw(0, 0, 0, 0xFFFFFF, 1);
    ASSERT_EQ(recorder_.batches.size(), 2u);
    const uint32_t plain = recorder_.vertices[recorder_.batches[0].first].colour;
    const uint32_t pma = recorder_.vertices[recorder_.batches[1].first].colour;
    EXPECT_EQ(plain, 0xFFFFFFFFu);
    // glow's slot alpha is 0x80 / 255: red, green and blue follow it.
    const uint32_t a = pma >> 24;
    EXPECT_EQ(a, 0x80u);
    EXPECT_EQ(pma & 0xFF, a);
    EXPECT_EQ((pma >> 8) & 0xFF, a);
}

TEST_F(SkeletonDrawTest, TintUploads)
{
    WithoutClip();
    Draw(); // no uniform in the shader: nothing is uploaded
    EXPECT_EQ(recorder_.uploads, 0);

    recorder_.uniform = 3;
    Skeleton_ResetTintCache();
    Draw(0, 0, 0, 0xFFFFFF, 0.5f);
    // Two slots with the same dark colour: one upload, after a flush.
    EXPECT_EQ(recorder_.uploads, 1);
    EXPECT_EQ(recorder_.flushes, 1);
    ASSERT_EQ(recorder_.tints.size(), 1u);
    EXPECT_NEAR(recorder_.tints[0][0], 0x33 / 255.0f, 1e-5);
    EXPECT_NEAR(recorder_.tints[0][1], 0x66 / 255.0f, 1e-5);
    EXPECT_NEAR(recorder_.tints[0][2], 0x99 / 255.0f, 1e-5);
    EXPECT_NEAR(recorder_.tints[0][3], 0.5f, 1e-6);
    Draw(0, 0, 0, 0xFFFFFF, 0.5f); // the same values again: none
    EXPECT_EQ(recorder_.uploads, 1);
}

TEST_F(SkeletonDrawTest, VerticesAreRotatedAndMovedAndQuadsSplitIntoTwoTriangles)
{
    WithoutClip();
    Draw(100, 50, 0);
    ASSERT_EQ(recorder_.batches[0].count, 6);
    const std::vector<DrawnVertex> flat(recorder_.vertices.begin(), recorder_.vertices.begin() + 6);
    // The 32 x 32 body around the root, y down: corners in the order
    // bottom-left, top-left, top-right, bottom-right, as indices 0 1 2 2 3 0.
    const float expected[6][2] = {{84, 66}, {84, 34}, {116, 34}, {116, 34}, {116, 66}, {84, 66}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(flat[i].x, expected[i][0], 1e-3);
        EXPECT_NEAR(flat[i].y, expected[i][1], 1e-3);
    }
    EXPECT_EQ(flat[0].u, 0);
    EXPECT_EQ(flat[2].v, 0);

    // Turned by 90 degrees a skeleton point (X, Y) lands at (x + Y, y - X):
    // (10, 0) at (x, y - 10).
    recorder_ = Recorder();
    Draw(100, 50, 90);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const float X = flat[i].x - 100, Y = flat[i].y - 50;
        EXPECT_NEAR(recorder_.vertices[static_cast<size_t>(i)].x, 100 + Y, 1e-3);
        EXPECT_NEAR(recorder_.vertices[static_cast<size_t>(i)].y, 50 - X, 1e-3);
    }
}

TEST_F(SkeletonDrawTest, AClippingAttachmentCutsTheSlotsUpToItsEnd)
{
    Draw(0, 0, 0);
    ASSERT_EQ(recorder_.batches.size(), 2u);
    // body lies inside the clip's 8 x 8 square (y down: 0..8 by -8..0) ...
    const Batch& body = recorder_.batches[0];
    ASSERT_GT(body.count, 0);
    EXPECT_EQ(body.count % 3, 0);
    for (int i = 0; i < body.count; ++i) {
        const DrawnVertex& v = recorder_.vertices[body.first + static_cast<size_t>(i)];
        EXPECT_GE(v.x, -1e-3);
        EXPECT_LE(v.x, 8 + 1e-3);
        EXPECT_GE(v.y, -8 - 1e-3);
        EXPECT_LE(v.y, 1e-3);
    }
    // ... and glow, after the clip's end slot, is whole again.
    EXPECT_EQ(recorder_.batches[1].count, 6);
}

TEST_F(SkeletonDrawTest, PagesWithoutTextureProduceNoVertices)
{
    WithoutClip();
    Skeleton_DrawHooks.pageTexture = [](const spAtlasPage*, float*) -> NativeTexture* { return nullptr; };
    Draw();
    EXPECT_TRUE(recorder_.batches.empty());
}

class SkeletonPageFileTest : public gfx_test::GraphicsTest {};

TEST_F(SkeletonPageFileTest, ARawPageOfTwoByOneBecomesATwoByOneTexture)
{
    std::string bytes = "RAW ";
    for (uint32_t v : {2u, 1u, 0u})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    bytes += std::string("\xFF\x00\x00\xFF\x00\xFF\x00\xFF", 8);
    int32_t w = 0, h = 0;
    const int32_t id = SkeletonAtlas_TextureFromFileBytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                          static_cast<uint32_t>(bytes.size()), &w, &h);
    ASSERT_GE(id, 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    const TextureSlot* slot = GR_Texture_Get(id);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width, 2);
    EXPECT_EQ(slot->height, 1);
    GR_Texture_FreeNative(id);
}

} // namespace
