// The target pixels a room box lands on, against a quad over the box drawn
// on a real device: under a view scaled, moved, turned and kept to part of
// the target, every pixel the quad changes is inside the box, and the box
// reaches at most two pixels past them; the scissor round trip.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/PixelBoxes.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using gfx_test::GraphicsTest;
using gfx_test::Rgba;
using kit::PixelBox;

class KitPixelBoxesTest : public GraphicsTest {};

TEST_F(KitPixelBoxesTest, TheBoxHoldsEveryPixelTheQuadChangesAndLittleMore)
{
    const struct {
        const char* name;
        int32_t viewport[4];
        float area[5];
        float box[4];
    } cases[] = {
        {"one to one", {0, 0, W, H}, {0, 0, W, H, 0}, {5.5f, 3.25f, 17.75f, 11.5f}},
        {"scaled up and moved", {0, 0, W, H}, {100, 50, 16, 12, 0}, {104.25f, 52, 110.5f, 57.75f}},
        {"a part of the target", {8, 4, 16, 12}, {0, 0, W, H, 0}, {4, 4, 21, 13}},
        {"turned", {0, 0, W, H}, {0, 0, W, H, 30}, {10, 8, 20, 14}},
        {"partly out of view", {0, 0, W, H}, {0, 0, W, H, 0}, {-10, 18, 9, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BeginFrame(Rgba(0, 0, 0));
        GR_SetViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        GR_SetViewArea(c.area[0], c.area[1], c.area[2], c.area[3], c.area[4]);
        const PixelBox box = kit::room_box_pixels(c.box[0], c.box[1], c.box[2], c.box[3], 0);
        Quad16(c.box[0], c.box[1], c.box[2], c.box[3], Rgba(255, 255, 255));
        const std::vector<uint32_t> pixels = ReadFrame();
        int32_t l = W, t = H, r = -1, b = -1, outside = 0;
        for (int32_t y = 0; y < H; ++y) {
            for (int32_t x = 0; x < W; ++x) {
                if (At(pixels, x, y) == Rgba(0, 0, 0)) continue;
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
                if (x < box.x || y < box.y || x >= box.x + box.w || y >= box.y + box.h) ++outside;
            }
        }
        ASSERT_GE(r, 0) << "the quad shows";
        EXPECT_EQ(outside, 0) << "box " << box.x << " " << box.y << " " << box.w << " " << box.h;
        EXPECT_LE(l - box.x, 2);
        EXPECT_LE(t - box.y, 2);
        EXPECT_LE(box.x + box.w - 1 - r, 2);
        EXPECT_LE(box.y + box.h - 1 - b, 2);
        GR_D3D_EndFrame();
    }
}

TEST_F(KitPixelBoxesTest, WholeBoxesAndTheScissorRoundTrip)
{
    BeginFrame(Rgba(0, 0, 0));
    GR_SetViewport(8, 4, 16, 12);
    GR_SetViewArea(0, 0, W, H, 0);
    kit::pixel_boxes_set_whole(true);
    const PixelBox whole = kit::room_box_pixels(1, 1, 2, 2, 0);
    kit::pixel_boxes_set_whole(false);
    EXPECT_EQ(whole.x, 8);
    EXPECT_EQ(whole.y, 4);
    EXPECT_EQ(whole.w, 16);
    EXPECT_EQ(whole.h, 12);
    // A quad drawn under a narrowed scissor keeps to it; the scissor put
    // back reads as it was.
    const PixelBox saved = kit::scissor_get();
    kit::scissor_set(kit::pixel_box_intersect(saved, {10, 6, 4, 3}));
    Quad16(0, 0, W, H, Rgba(255, 255, 255));
    kit::scissor_set(saved);
    const PixelBox back = kit::scissor_get();
    EXPECT_EQ(back.x, saved.x);
    EXPECT_EQ(back.w, saved.w);
    const std::vector<uint32_t> pixels = ReadFrame();
    int drawn = 0;
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            if (At(pixels, x, y) == Rgba(0, 0, 0)) continue;
            ++drawn;
            EXPECT_TRUE(x >= 10 && x < 14 && y >= 6 && y < 9) << x << ", " << y;
        }
    }
    EXPECT_EQ(drawn, 12);
    GR_D3D_EndFrame();
}

} // namespace
