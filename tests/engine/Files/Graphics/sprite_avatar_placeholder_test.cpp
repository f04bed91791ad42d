// The avatar placeholder of rollback players on a real device: a 64 x 64
// frame holding a filled circle of radius 32 in the drawing colour.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_AvatarPlaceholder.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

// Each test runs inside an open frame with an opaque drawing alpha. TearDown returns the drawing
// colour to white and takes leftover targets off the stack before the surfaces behind them are
// freed.
class AvatarPlaceholderTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        GR_Surface_ResetState();
        // What start-up sets: the circle tables and an opaque drawing alpha.
        Draw_Init();
        Draw_SetAlpha(1.0f);
        BeginFrame(Rgba(0, 0, 0));
    }
    void TearDown() override
    {
        Draw_SetColour(0xFFFFFF);
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        GR_Surface_FreeAll();
        Sprite_FreeAll();
        GraphicsTest::TearDown();
    }
};

TEST_F(AvatarPlaceholderTest, ACircleOfRadius32ReadBack)
{
    const int32_t index = Sprite_AddEmpty(nullptr);
    ASSERT_GE(index, 0);
    // Green has the same value in RGB and BGR order, so the check does not depend on how a colour
    // is packed.
    Draw_SetColour(0x00FF00);
    EXPECT_EQ(Sprite_MakeAvatarPlaceholder(index), index);
    EXPECT_EQ(GR_Surface_StackDepth(), 0) << "the target is released";
    CSprite* sprite = Sprite_Get(index);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(sprite->height, 64);
    // The caller owns the bitmap, and pixels below points into it, so frame has to live until the
    // last check.
    std::unique_ptr<CBitmap32> frame(sprite->GenerateBitmapDataForFrame(0));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetWidth(), 64);
    ASSERT_EQ(frame->GetHeight(), 64);
    const uint32_t* pixels = frame->GetPixels();
    // Alpha is the top byte and green is bits 8 to 15. The row step of 64 is the width asserted
    // above.
    const auto alpha = [&](int x, int y) { return pixels[y * 64 + x] >> 24; };
    const auto green = [&](int x, int y) { return (pixels[y * 64 + x] >> 8) & 0xFF; };
    // Inside the circle: opaque green; the corners lie outside it.
    for (auto [x, y] : {std::pair{32, 32}, std::pair{10, 32}, std::pair{32, 54}, std::pair{50, 40}}) {
        // The centre is (32, 32). The farthest of these points are 22 away, well clear of the edge
        // at 32.
        EXPECT_EQ(alpha(x, y), 255u) << x << "," << y;
        EXPECT_EQ(green(x, y), 255u) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}, std::pair{4, 4}}) {
        // (4, 4) is the near case: 28 across and 28 down is about 39.6 from the centre, still
        // outside.
        EXPECT_EQ(alpha(x, y), 0u) << x << "," << y;
    }
}

TEST_F(AvatarPlaceholderTest, AnUnknownSpriteGetsNoFrame)
{
    // An index without a sprite comes back unchanged, and no target may stay on the stack.
    EXPECT_EQ(Sprite_MakeAvatarPlaceholder(12345), 12345);
    EXPECT_EQ(GR_Surface_StackDepth(), 0);
}

} // namespace
