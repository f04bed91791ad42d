// The atlas and skeleton JSON readers: what they build, the page texture
// hooks, and the texts they refuse (whole, with a message naming the place).

#include <gtest/gtest.h>

#include <cstring>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Animation/Runtime/SkeletonJson.h"
#include "tests/engine/Files/Animation/Runtime/SkeletonFixture.h"

namespace {

using namespace SkeletonFixture;

// The hooks are plain functions with no user pointer, so what they see is recorded in globals. A
// test that uses them must reset both first.
std::vector<std::string> g_createdPaths;
int g_disposed = 0;

void RecordCreate(spAtlasPage* page, const char* path)
{
    g_createdPaths.emplace_back(path);
    // Any non-null value will do here; RecordDispose clears it again.
    page->rendererObject = page;
}

void RecordDispose(spAtlasPage* page)
{
    ++g_disposed;
    page->rendererObject = nullptr;
}

TEST(SkeletonAtlas, ReadsPagesAndRegions)
{
    const std::string text = ReadFile(Fixture("arm.atlas"));
    g_createdPaths.clear();
    g_disposed = 0;
    // The hooks apply to every atlas, so they are installed just around the create and dispose
    // calls. They are removed again before the first ASSERT, so an early return cannot leave them
    // set for later tests.
    spAtlas_setTextureHooks(RecordCreate, RecordDispose);
    spAtlas* atlas = spAtlas_create(text.data(), static_cast<int>(text.size()), "sprites", nullptr);
    spAtlas_setTextureHooks(nullptr, nullptr);
    ASSERT_NE(atlas, nullptr) << spRuntime_getError();
    // The directory argument and a slash are put in front of each page name, in page order.
    EXPECT_EQ(g_createdPaths, (std::vector<std::string>{"sprites/arm.png", "sprites/arm2.png"}));
    ASSERT_EQ(atlas->pages.size(), 2u);
    EXPECT_EQ(atlas->pages[0]->width, 256);
    EXPECT_EQ(atlas->pages[0]->height, 128);
    EXPECT_FALSE(atlas->pages[0]->pma);
    EXPECT_TRUE(atlas->pages[1]->pma);

    const spAtlasRegion* head = spAtlas_findRegion(atlas, "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->degrees, 90);
    // Turned, the 32 x 48 image covers 48 x 32 pixels of the page.
    EXPECT_FLOAT_EQ(head->u, 0.25f);
    // On the 256 x 128 page the region starts at pixel 64 (0.25) and ends at 64 + 48 = 112. Its v2
    // is 32/128. An unturned 32 x 48 region would end at 96 across and give a larger height.
    EXPECT_FLOAT_EQ(head->u2, 112.0f / 256);
    EXPECT_FLOAT_EQ(head->v2, 0.25f);
    const spAtlasRegion* body = spAtlas_findRegion(atlas, "body");
    EXPECT_EQ(body->originalWidth, 72);
    EXPECT_EQ(body->offsetY, 2);
    const spAtlasRegion* glow = spAtlas_findRegion(atlas, "glow");
    // The atlas owns its pages through smart pointers; a region holds a plain pointer that is
    // valid while the atlas lives.
    EXPECT_EQ(glow->page, atlas->pages[1].get());
    EXPECT_EQ(glow->originalWidth, 32);
    EXPECT_EQ(spAtlas_findRegion(atlas, "nothing"), nullptr);

    spAtlas_setTextureHooks(RecordCreate, RecordDispose);
    spAtlas_dispose(atlas);
    spAtlas_setTextureHooks(nullptr, nullptr);
    // One call for each of the two pages.
    EXPECT_EQ(g_disposed, 2);
}

TEST(SkeletonAtlas, RefusesMalformedTexts)
{
    // Some of these break a limit instead of the grammar. Bounds 5 5 10 10 reach 15 on a page of
    // 10. Bounds 0 0 4 12 fit a 10 x 20 page as written, but turned by 90 they are 12 wide.
    // Offsets 1 1 4 4 place an image 4 wide at 1 inside an original 4 wide, so it would end at 5.
    // The others include missing or repeated lines, an overflowing number and a number with a
    // trailing letter.
    const char* cases[] = {
        "region r\nbounds 0 0 1 1\n",
        "page a\n",
        "page a\nsize 0 5\n",
        "page a\nsize 10 10 10\n",
        "page a\nsize 99999999999999999999999 1\n",
        "page a\nsize -4 1\n",
        "page a\nsize 10 10\nbogus 1\n",
        "page a\nsize 10 10\nregion r\n",
        "page a\nsize 10 10\nregion r\nbounds 5 5 10 10\n",
        "page a\nsize 10 20\nregion r\nbounds 0 0 4 12\nrotate 90\n",
        "page a\nsize 10 10\nregion r\nbounds 0 0 2 2\nrotate 45\n",
        "page a\nsize 10 10\nregion r\nbounds 0 0 2 2\nregion r\nbounds 0 0 2 2\n",
        "page a\nsize 10 10\nregion r\nbounds 0 0 4 4\noffsets 1 1 4 4\n",
        "page a\nsize 10 10\nregion r\nbounds 0 0 4 4\nbounds 0 0 4 4\n",
        "page\nsize 10 10\n",
        "page a\nsize 10 10\nregion r\nbounds 0 0 0 4\n",
        "page a\nsize 10 1x\n",
    };
    for (const char* text : cases) {
        spAtlas* atlas = spAtlas_create(text, static_cast<int>(std::strlen(text)), "", nullptr);
        EXPECT_EQ(atlas, nullptr) << text;
        // The message must point at a line of the atlas text. It is read from the runtime's shared
        // error text, because a refused atlas leaves no object to hold one.
        EXPECT_NE(std::string(spRuntime_getError()).find("atlas line"), std::string::npos) << text;
        spAtlas_dispose(atlas);
    }
    // A NUL inside the stated length is refused, not read as an end.
    const char withNul[] = "page a\nsize 10 10\0\nregion r\n";
    // The length comes from sizeof, since strlen would stop at the inner NUL; the 1 taken off is
    // the literal's own terminator. Stopping early would leave just the page and its size, without
    // the region line.
    EXPECT_EQ(spAtlas_create(withNul, static_cast<int>(sizeof withNul - 1), "", nullptr), nullptr);
}

TEST(SkeletonJson, ReadsTheArmSkeleton)
{
    auto loaded = LoadArm();
    const spSkeletonData* data = loaded->data;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name, "arm");
    EXPECT_EQ(data->bones.size(), 4u);
    // Bones are owned by the list, and parent is a plain pointer into it.
    EXPECT_EQ(data->bones[3]->parent, data->bones[2].get());
    EXPECT_FLOAT_EQ(data->bones[1]->shearY, -5);
    ASSERT_EQ(data->slots.size(), 7u);
    const spSlotData* glow = spSkeletonData_findSlot(data, "glow");
    EXPECT_EQ(glow->blendMode, SP_BLEND_MODE_ADDITIVE);
    EXPECT_TRUE(glow->hasDarkColor);
    EXPECT_NEAR(glow->darkColor.g, 0x40 / 255.0, 1e-6);
    EXPECT_NEAR(spSkeletonData_findSlot(data, "head")->color.a, 0xc0 / 255.0, 1e-6);
    EXPECT_FALSE(spSkeletonData_findSlot(data, "body")->hasDarkColor);

    ASSERT_EQ(data->skins.size(), 2u);
    // The default skin is also an entry of the skins list, not a separate object.
    EXPECT_EQ(data->defaultSkin, data->skins[0]);
    const auto* clip = static_cast<const spClippingAttachment*>(
        spSkin_getAttachment(data->defaultSkin, spSkeletonData_findSlotIndex(data, "clip"), "clip"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->type, SP_ATTACHMENT_CLIPPING);
    // The end slot is given by name in the text and is already resolved to the slot's data here.
    EXPECT_EQ(clip->endSlot, spSkeletonData_findSlot(data, "flat"));
    const auto* skin = static_cast<const spMeshAttachment*>(
        spSkin_getAttachment(data->defaultSkin, spSkeletonData_findSlotIndex(data, "skin"), "skin"));
    // For each vertex the list holds a bone count and then that many bone indices: 2, 2, 3 means
    // two bones, numbers 2 and 3. Three such groups and a final 1, 2 make four vertices, hence the
    // world length of 8 floats.
    EXPECT_EQ(skin->bones, (std::vector<int>{2, 2, 3, 2, 2, 3, 2, 2, 3, 1, 2}));
    EXPECT_EQ(skin->worldVerticesLength, 8);

    const spEventData* hit = spSkeletonData_findEvent(data, "hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->intValue, 3);
    EXPECT_FLOAT_EQ(hit->floatValue, 0.5f);
    // This is the event's default text. A key can carry its own, as wave's hit does with "bang".
    EXPECT_EQ(hit->stringValue, "ouch");

    ASSERT_EQ(data->animations.size(), 3u);
    EXPECT_EQ(data->animations[0]->name, "wave");  // in the text's order
    EXPECT_FLOAT_EQ(spSkeletonData_findAnimation(data, "wave")->duration, 2);
    EXPECT_FLOAT_EQ(spSkeletonData_findAnimation(data, "walk")->duration, 1);
    EXPECT_FLOAT_EQ(spSkeletonData_findAnimation(data, "still")->duration, 0);
    const spAnimation* walk = spSkeletonData_findAnimation(data, "walk");
    const spTimeline* order = nullptr;
    for (const spTimeline& timeline : walk->timelines) {
        if (timeline.type == SP_TIMELINE_DRAWORDER) order = &timeline;
    }
    ASSERT_NE(order, nullptr);
    // body moves 3 places down, glow 4 up; the rest keep their order.
    EXPECT_EQ(order->drawOrders[0], (std::vector<int>{1, 5, 2, 0, 3, 4, 6}));
}

// A small valid skeleton that each refused case below breaks in one place.
std::string Skeleton(const std::string& bones, const std::string& rest)
{
    // The rest is spliced in right after the slots array, so it must be empty or begin with a
    // comma. The slot hangs on "root", so the bones must include one of that name.
    return R"({"bones": [)" + bones + R"(], "slots": [{"name": "s", "bone": "root"}])" + rest + "}";
}

TEST(SkeletonJson, RefusesWhatItCannotRead)
{
    const std::string root = R"({"name": "root"})";
    const std::string atlas = "page p\nsize 8 8\nregion r\nbounds 0 0 8 8\n";
    // Puts the given attachment under the name "a" in slot "s" of the default skin.
    auto skin = [&](const std::string& attachment) {
        return Skeleton(root, R"(, "skins": [{"name": "default", "attachments": {"s": {"a": )" + attachment + "}}}]");
    };
    // Declares the event "e", so an event key fails when it names another one.
    auto animation = [&](const std::string& body) {
        return Skeleton(root, R"(, "events": {"e": {}}, "animations": {"a": )" + body + "}");
    };
    // In the meshes, indices run from 0 to 2, so triangle index 3 is out of range. Weighted
    // vertices are written as a bone count, then bone, x, y and weight. One list names bone 5
    // where just bone 0 exists, one stops after the first vertex, and one has a stray 7 at the
    // end. In the draw-order case, offset 1 would move the single slot from place 0 to a place
    // that does not exist. The number 1e999 is too large for a double.
    const std::string cases[] = {
        "",
        "{",
        "[1, 2]",
        R"({"bones": []})",
        R"({"bones": [{"name": "root", "parent": "x"}]})",
        Skeleton(root + R"(, {"name": "b"})", ""),
        Skeleton(root + R"(, {"name": "root", "parent": "root"})", ""),
        Skeleton(R"({"name": "root", "inherit": "noScale"})", ""),
        Skeleton(R"({"name": "root", "x": "1"})", ""),
        Skeleton(R"({"name": "root", "x": 1e999})", ""),
        Skeleton(root, R"(, "ik": [{"name": "k"}])"),
        Skeleton(root, R"(, "transform": [{}])"),
        Skeleton(root, R"(, "path": 3)"),
        Skeleton(root, R"(, "mystery": 1)"),
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nobody"}]})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "fff"}]})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "blend": "overlay"}]})",
        skin(R"({"type": "path"})"),
        skin(R"({"type": "point"})"),
        skin(R"({"type": "linkedmesh", "parent": "m"})"),
        skin(R"({"path": "missing"})"),
        skin(R"({"type": "mesh", "path": "r", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3], "vertices": [0, 0, 1, 0, 1, 1]})"),
        skin(R"({"type": "mesh", "path": "r", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1], "vertices": [0, 0, 1, 0, 1, 1]})"),
        skin(R"({"type": "mesh", "path": "r", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [1, 5, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1]})"),
        skin(R"({"type": "mesh", "path": "r", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [1, 0, 0, 0, 1, 1, 0]})"),
        skin(R"({"type": "mesh", "path": "r", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 7]})"),
        skin(R"({"type": "boundingbox", "vertexCount": 2, "vertices": [0, 0, 1, 1]})"),
        skin(R"({"type": "boundingbox", "vertexCount": 70000, "vertices": []})"),
        skin(R"({"type": "clipping", "vertexCount": 3, "vertices": [0, 0, 1, 0, 1, 1], "end": "none"})"),
        animation(R"({"deform": {}})"),
        animation(R"({"bones": {"root": {"translatex": []}}})"),
        animation(R"({"bones": {"nobody": {"rotate": []}}})"),
        animation(R"({"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}})"),
        animation(R"({"bones": {"root": {"rotate": [{"time": -1}]}}})"),
        animation(R"({"bones": {"root": {"rotate": [{"time": 0, "curve": [1.5, 0, 0, 1]}]}}})"),
        animation(R"({"bones": {"root": {"rotate": [{"time": 0, "curve": "bouncy"}]}}})"),
        animation(R"({"slots": {"s": {"rgb": []}}})"),
        animation(R"({"slots": {"s": {"rgba": [{"color": "ffffffff"}], "rgba2": [{"light": "ffffffff"}]}}})"),
        animation(R"({"events": [{"time": 0, "name": "unknown"}]})"),
        animation(R"({"drawOrder": [{"offsets": [{"slot": "s", "offset": 1}]}]})"),
        animation(R"({"drawOrder": [{"offsets": [{"slot": "nobody", "offset": 0}]}]})"),
    };
    for (const std::string& text : cases) {
        auto loaded = Load(text, atlas);
        // The atlas itself must load, so that the refusal comes from the JSON reader. It also
        // guarantees that json is not null two lines below.
        ASSERT_NE(loaded->atlas, nullptr);
        EXPECT_EQ(loaded->data, nullptr) << text;
        EXPECT_FALSE(loaded->json->error.empty()) << text;
    }
    // The same skeleton without the fault reads.
    auto fine = Load(skin(R"({"type": "mesh", "path": "r", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 1, 0, 1, 1]})"), atlas);
    EXPECT_NE(fine->data, nullptr) << fine->json->error;
}

} // namespace
