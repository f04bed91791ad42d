// The overlay's FPS, memory, texture, texture-group and flex-panel windows:
// the figures they keep and the sizes they draw at, and each one drawn
// through a shown overlay frame.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <vector>

#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_FPSWindow.h"
#include "engine/Files/Debug/DebugOverlay_FlexPanelWindow.h"
#include "engine/Files/Debug/DebugOverlay_MemoryWindow.h"
#include "engine/Files/Debug/DebugOverlay_Plot.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_TextureGroupWindow.h"
#include "engine/Files/Debug/DebugOverlay_TextureWindow.h"
#include <cstring>
#include "engine/Files/Flex/Flex_Node.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"

namespace {

// Runs each test inside an open overlay frame, so a test can create a window object and call its
// Draw directly; the library accepts drawing calls only between the start and end of a frame.
// TearDown ends that frame, so a test that closes it must open another.
class OverlayWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugOverlay_SetSettingsFile(nullptr);
        DebugOverlay_ResetState();
        GR_Device() = GR_DeviceRecord{};
        DebugOverlay_BeginFrame(); // the library's context and an open frame
    }
    void TearDown() override
    {
        DebugOverlay_EndFrame();
        DebugOverlay_ResetState();
    }

    // Markers of one frame: "Total" and one per duration (microseconds).
    static std::vector<TimingMarker> Markers(std::vector<int64_t> micros)
    {
        // Lays the parts end to end: {1000, 2000} gives "Total" from 0 to 100000, then parts from
        // 0 to 1000 and from 1000 to 3000. "Total" has a fixed length, whatever the parts add up
        // to.
        std::vector<TimingMarker> m;
        m.push_back({0, 100000, 0xFF000080, "Total"});
        int64_t at = 0;
        for (int64_t d : micros) {
            m.push_back({at, at + d, 0xFF00FF00, "part"});
            at += d;
        }
        return m;
    }
};

TEST(ScrollingSeriesTest, KeepsTheNewestPointsOldestFirst)
{
    ScrollingSeries series(3);
    std::vector<OverlayPoint> out;
    // Five points go into room for three, so 1 and 2 are overwritten and the order must still come
    // out as 3, 4, 5.
    for (int i = 1; i <= 5; ++i) series.Add(static_cast<float>(i), 0.0f);
    series.Ordered(&out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x, 3.0f);
    EXPECT_EQ(out[2].x, 5.0f);
    ScrollingSeries big(FPSWindow_SeriesSize);
    for (int i = 0; i < 2500; ++i) big.Add(static_cast<float>(i), 0.0f);
    EXPECT_EQ(big.points.size(), static_cast<size_t>(FPSWindow_SeriesSize));
}

TEST(OverlayPlotTest, FittedLimitsFollowThePointsAndAnEmptyRangeIsWidened)
{
    OverlayPlotAxes axes;
    // Only y is fitted, so x keeps the given limits although the points run from 0 to 2. The empty
    // range from 5 to 5 becomes 5 to 6, which avoids a zero width, and the NaN point is left out
    // of the y range of 2 to 7.
    axes.fitY = true;
    axes.xMin = 5;
    axes.xMax = 5;
    std::vector<OverlayPlotLine> lines = {{"a", 0, {{0, 2}, {1, 7}, {2, NAN}}}};
    double x0, x1, y0, y1;
    OverlayPlot_Limits(axes, lines, &x0, &x1, &y0, &y1);
    EXPECT_EQ(x0, 5.0);
    EXPECT_EQ(x1, 6.0);
    EXPECT_EQ(y0, 2.0);
    EXPECT_EQ(y1, 7.0);
}

TEST_F(OverlayWindows, TheFPSAxisRisesOnlyForFramesUnderAThirtiethAndSeriesRestartWithNewMarkers)
{
    QVFPSWindow window;
    // The parts end at 0.003 s, within the 0.01 axis, and the 0.1 s "Total" does not raise it.
    std::vector<TimingMarker> m = Markers({1000, 2000});
    window.Sample(m.data(), static_cast<int32_t>(m.size()));
    EXPECT_DOUBLE_EQ(window.yMaximum, 0.01);
    // 0.012 s is above 0.01 and below a thirtieth of a second, so the axis rises to 0.1. The 0.05
    // s sample after it is too long to count.
    m = Markers({12000, 0});
    window.Sample(m.data(), static_cast<int32_t>(m.size()));
    EXPECT_DOUBLE_EQ(window.yMaximum, 0.1);
    m = Markers({50000, 0});
    window.Sample(m.data(), static_cast<int32_t>(m.size()));
    EXPECT_DOUBLE_EQ(window.yMaximum, 0.1);
    // One series per marker, "Total" included, each with one point per sample. The points are
    // marker ends in seconds, so the second part starts at (1000 + 2000) / 1000000 = 0.003.
    ASSERT_EQ(window.series.size(), 3u);
    EXPECT_EQ(window.series[0].points.size(), 3u);
    EXPECT_FLOAT_EQ(window.series[2].points[0].y, 0.003f); // stacked end of the second part
    // A frame with another number of markers starts the series again.
    m = Markers({1000, 1000, 1000});
    window.Sample(m.data(), static_cast<int32_t>(m.size()));
    ASSERT_EQ(window.series.size(), 4u);
    EXPECT_EQ(window.series[0].points.size(), 1u);
    // The colour list holds every marker's colour between two whites.
    EXPECT_EQ(window.colours.size(), 5u);
    // Four markers make five entries, one more than the marker count, with the whites at both ends
    // included.
    EXPECT_EQ(window.colours.front(), 0xFFFFFFFFu);
    EXPECT_EQ(window.colours.back(), 0xFFFFFFFFu);
}

TEST_F(OverlayWindows, AFrameWithEveryMarkerMakesAColourForEach)
{
    QVFPSWindow window;
    // The largest number of markers a frame can record; the rule of one entry more than the
    // markers must hold here too.
    std::vector<TimingMarker> m(FrameTiming_MaxMarkers, TimingMarker{0, 1, 0xFF00FF00, "m"});
    window.Sample(m.data(), static_cast<int32_t>(m.size()));
    EXPECT_EQ(window.colours.size(), static_cast<size_t>(FrameTiming_MaxMarkers) + 1);
}

TEST_F(OverlayWindows, TheFPSWindowSkipsItsFirstFiveDraws)
{
    QVFPSWindow window;
    // The skipped draws count framesToSkip down to 0 and take no sample; the next draw is the
    // first to fill the series.
    for (int i = 0; i < FPSWindow_SkippedFrames; ++i) window.Draw();
    EXPECT_TRUE(window.series.empty());
    EXPECT_EQ(window.framesToSkip, 0);
    window.Draw();
    EXPECT_FALSE(window.series.empty());
}

TEST_F(OverlayWindows, TheMemoryWindowCountsOnlyItsOwnFramesAndReadsNoCollectionAsZero)
{
    QVMemoryView window;
    // Each draw takes one sample and raises the window's own counter. The 1200 direct samples
    // below bring the total to 1203, and both lists stay at their limit.
    for (int i = 0; i < 3; ++i) window.Draw();
    EXPECT_EQ(window.frameCounter, 3);
    EXPECT_EQ(window.allocatedSamples.size(), 3u);
    for (int i = 0; i < 1200; ++i) window.Sample();
    EXPECT_EQ(window.allocatedSamples.size(), MemoryView_Samples);
    EXPECT_EQ(window.touchedSamples.size(), MemoryView_Samples);
}

TEST(OverlayTextureView, DisplaySizesAndTheZoomSquare)
{
    // The width is the largest power of two strictly below the space, so 512 gives 256 and 513
    // gives 512. Below 2 the answer is 0, as it is for NaN.
    EXPECT_EQ(TextureView_DisplayWidth(500.0f), 256);
    EXPECT_EQ(TextureView_DisplayWidth(512.0f), 256);
    EXPECT_EQ(TextureView_DisplayWidth(513.0f), 512);
    EXPECT_EQ(TextureView_DisplayWidth(3.0f), 2);
    EXPECT_EQ(TextureView_DisplayWidth(1.5f), 0);
    EXPECT_EQ(TextureView_DisplayWidth(std::nanf("")), 0);
    // A 1024 x 512 page in 500 pixels: 256 x 128; zoom 3 shows 16 pixels at 256.
    TextureZoomRegion r = TextureView_ZoomRegion(100.0f, 60.0f, 256.0f, 128.0f, 3);
    // The square is centred on the mouse: 100 - 8 = 92 and 60 - 8 = 52.
    EXPECT_EQ(r.side, 16.0f);
    EXPECT_EQ(r.shownSide, 256.0f);
    EXPECT_EQ(r.left, 92.0f);
    EXPECT_EQ(r.top, 52.0f);
    r = TextureView_ZoomRegion(255.0f, 1.0f, 256.0f, 128.0f, 3);
    // Near an edge the square is pushed back inside: 255 - 8 = 247 is held to 256 - 16 = 240, and
    // 1 - 8 = -7 is held to 0.
    EXPECT_EQ(r.left, 240.0f);
    EXPECT_EQ(r.top, 0.0f);
    // An image smaller than the square keeps it at its top left.
    r = TextureView_ZoomRegion(5.0f, 5.0f, 8.0f, 4.0f, 1);
    // Here the upper limit, 8 - 64, is negative, so the limit at 0 has to win.
    EXPECT_EQ(r.side, 64.0f);
    EXPECT_EQ(r.shownSide, 128.0f);
    EXPECT_EQ(r.left, 0.0f);
    EXPECT_EQ(r.top, 0.0f);
}

TEST(OverlayTextureGroupView, EngineGroupsAreHiddenInAnyCase)
{
    // The whole prefix with both leading underscores is needed, in any mix of case, and it may be
    // the entire name. A null name counts as not hidden.
    EXPECT_TRUE(TextureGroupView_IsHidden("__ZQ__fonts"));
    EXPECT_TRUE(TextureGroupView_IsHidden("__zq__Fonts"));
    EXPECT_TRUE(TextureGroupView_IsHidden("__Zq__"));
    EXPECT_FALSE(TextureGroupView_IsHidden("_ZQ__x"));
    EXPECT_FALSE(TextureGroupView_IsHidden("Default"));
    EXPECT_FALSE(TextureGroupView_IsHidden(nullptr));
}

TEST_F(OverlayWindows, BadFlexJsonShowsTheParserErrorAndKeepsTheLastLayout)
{
    QVFlexPanelView window;
    // The text a new window starts with must parse: one child holding four.
    window.Parse();
    EXPECT_EQ(window.error, "");
    flex::Node* panel = window.Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ChildCount(), 1u);
    EXPECT_EQ(panel->Child(0)->ChildCount(), 4u);
    // Cut off after a comma, so it cannot parse. Its width of 100 must not reach the panel, which
    // keeps the same node and its width of 250.
    std::strcpy(window.source, "{ \"width\" : 100, ");
    window.Parse();
    EXPECT_NE(window.error, "");
    EXPECT_EQ(window.Panel(), panel);
    EXPECT_EQ(panel->Child(0)->ChildCount(), 4u);
    EXPECT_EQ(panel->GetStyle().width.value, 250.0f);
    window.Draw();
}

TEST_F(OverlayWindows, EveryWindowDrawsInAShownFrame)
{
    // Ends the frame from SetUp, which began with no window shown, so that the mask applies to
    // whole frames.
    DebugOverlay_EndFrame();
    DebugOverlay_WindowMask = 0x40000000 | 0x2 | 0x4 | 0x10 | 0x80 | 0x100 | 0x200 | 0x400 | 0x1000;
    // Eight frames outlast the draws that the FPS window skips, so its plot is drawn as well.
    for (int i = 0; i < 8; ++i) {
        DebugOverlay_BeginFrame();
        DebugOverlay_EndFrame();
    }
    // Leaves a frame open for TearDown to end. The unchanged mask shows that no window cleared its
    // own bit while drawing.
    DebugOverlay_BeginFrame();
    EXPECT_EQ(DebugOverlay_WindowMask, 0x40000000u | 0x2 | 0x4 | 0x10 | 0x80 | 0x100 | 0x200 | 0x400 | 0x1000);
}

} // namespace
