// Visible virtual keys drawn over the finished frame, on a real device on
// the offscreen surface: white rectangles in window pixels, whatever view
// the frame drew with, which is back in place afterwards.

#include "engine/Files/IO/IO_VirtualKeys.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/InputTestSupport.h"

namespace {

using namespace gfx_test;

class VirtualKeysDrawTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        Window_ResetMouseState();
        ResetInputState();
    }
    void TearDown() override
    {
        ResetInputState();
        GraphicsTest::TearDown();
    }
};

TEST_F(VirtualKeysDrawTest, VisibleKeysAreWhiteRectanglesInWindowPixels)
{
    BeginFrame(Rgba(0, 0, 0));
    // The room is seen through a view at (100, 100), half size.
    GR_SetViewArea(100.0f, 100.0f, 2.0f * W, 2.0f * H, 0.0f);

    ASSERT_EQ(IO_AddVirtualKey(4, 6, 10, 8, 'A'), 0);
    ASSERT_EQ(IO_AddVirtualKey(20, 2, 4, 4, 'B'), 1);
    IO_SetVirtualKeyVisible(0, true);
    IO_DrawVirtualKeys();
    // Drawing in the room again lands where the view puts it.
    Quad16(100.0f, 100.0f, 108.0f, 104.0f, Rgba(255, 0, 0));

    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 5, 7), Rgba(255, 255, 255)) << "inside the key";
    EXPECT_EQ(At(pixels, 13, 13), Rgba(255, 255, 255));
    EXPECT_EQ(At(pixels, 14, 10), Rgba(0, 0, 0)) << "right = left + width is outside";
    EXPECT_EQ(At(pixels, 21, 3), Rgba(0, 0, 0)) << "a hidden key is not drawn";
    EXPECT_EQ(At(pixels, 1, 1), Rgba(255, 0, 0)) << "the frame's view is restored";
    EXPECT_EQ(At(pixels, 5, 1), Rgba(0, 0, 0));
}

} // namespace
