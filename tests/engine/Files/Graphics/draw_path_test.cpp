// A path drawn on a real device and read back: its segments in the drawing
// colour, at its own coordinates or moved so that it starts at the point
// given, the closing segment of a closed path included.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

using Pixels = std::vector<std::pair<int32_t, int32_t>>;

// Draws small paths into a black frame in opaque red, reads the frame back and compares single
// pixels. The fixture sets the drawing state that both tests rely on. Each case builds a new path,
// so no points carry over from one case to the next.
class DrawPathTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Draw_Init();
        Draw_SetAlpha(1.0f);
        // The colour holds red in its low byte, so 0x0000FF reads back as Rgba(255, 0, 0).
        Draw_SetColour(0x0000FF); // red
    }
    void TearDown() override
    {
        // The drawing colour outlives a test, so it goes back to white here.
        Draw_SetColour(0xFFFFFF);
        GraphicsTest::TearDown();
    }
};

TEST_F(DrawPathTest, SegmentsAreDrawnAtThePathsPointsOrFromTheGivenStart)
{
    // A corner: (4, 4) -> (20, 4) -> (20, 16).
    struct Case {
        const char* name;
        bool closed;
        bool absolute;
        float x, y;
        Pixels lit;
        Pixels dark;
    };
    // Moving (4, 4) to (6, 7) shifts everything by (2, 3): the corner (20, 4) lands on (22, 7).
    // The closing segment from (20, 16) to (4, 4) passes its midpoint (12, 10), which is therefore
    // dark when open and lit when closed.
    const Case cases[] = {
        {"absolute, the position ignored", false, true, 9, 9, {{10, 4}, {16, 4}, {20, 8}, {20, 13}}, {{12, 10}, {13, 7}}},
        {"moved to start at (6, 7)", false, false, 6, 7, {{12, 7}, {18, 7}, {22, 11}, {22, 16}},
         {{10, 4}, {16, 4}, {20, 8}}},
        {"closed: back to the first point", true, true, 0, 0, {{10, 4}, {20, 10}, {12, 10}}, {{6, 12}, {16, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPath path;
        path.SetClosed(c.closed);
        path.AddPoint(4, 4, 100);
        path.AddPoint(20, 4, 100);
        path.AddPoint(20, 16, 100);
        BeginFrame(Rgba(0, 0, 0));
        path.Draw(c.x, c.y, c.absolute);
        const std::vector<uint32_t> frame = ReadFrame();
        for (auto [x, y] : c.lit) EXPECT_EQ(At(frame, x, y), Rgba(255, 0, 0)) << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_EQ(At(frame, x, y), Rgba(0, 0, 0)) << x << "," << y;
        GR_D3D_EndFrame();
    }
}

TEST_F(DrawPathTest, APathOfOnePointOrNoneDrawsNothing)
{
    for (int points = 0; points < 2; ++points) {
        CPath path;
        if (points == 1) path.AddPoint(10, 10, 100);
        BeginFrame(Rgba(0, 0, 0));
        path.Draw(10, 10, false);
        const std::vector<uint32_t> frame = ReadFrame();
        // Every pixel is checked, so a stray dot at (10, 10) would fail too.
        for (uint32_t pixel : frame) ASSERT_EQ(pixel, Rgba(0, 0, 0)) << points;
        GR_D3D_EndFrame();
    }
}

} // namespace
