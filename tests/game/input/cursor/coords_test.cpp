// The coordinate-space transform: the conversions between room, GUI and
// window space through a letterboxed window and a view (turned or not), the
// drawn rectangle's cache, unhandled spaces, and areas of no size.

#include <cmath>

#include "tests/game/input/cursor/CursorFixture.h"

namespace {

using namespace cursor_test;
using kit::Value;

constexpr int kRoom = 0, kGui = 1, kWindow = 2;

class CoordsTest : public CursorFixture {
protected:
    void SetUp() override
    {
        StartLibrary();
        FakeMeasures();
    }
    // The converted point; the result struct itself when asked for.
    std::pair<double, double> Convert(double x, double y, double from, double to, Value* result = nullptr)
    {
        const Value r = Call("__InputCursorTransformCoordinate", {Value(x), Value(y), Value(from), Value(to)});
        if (result != nullptr) *result = r;
        return {Number(Field(r, "x")), Number(Field(r, "y"))};
    }
};

TEST_F(CoordsTest, ConversionsThroughALetterboxedWindowAndAViewAtAngleZero)
{
    // A 1280 x 720 window showing the surface in (160, 0)-(1120, 720); GUI
    // 640 x 360; no view, room 960 x 720.
    SetViews(false);
    SetRoomSize(960, 720);
    struct Case {
        double x, y, from, to, ex, ey;
    } cases[] = {
        {160, 0, kWindow, kRoom, 0, 0},
        {1120, 720, kWindow, kRoom, 960, 720},
        {0, 360, kWindow, kRoom, -160, 360}, // outside, not clamped
        {480, 360, kRoom, kGui, 320, 180},
        {320, 180, kGui, kWindow, 640, 360},
        {640, 360, kWindow, kGui, 320, 180},
        {320, 180, kGui, kRoom, 480, 360},
        {960, 0, kRoom, kWindow, 1120, 0},
        {7, -3, 7, 7, 7, -3}, // equal spaces, even unhandled ones: unchanged, no error
    };
    for (const Case& c : cases) {
        const auto [x, y] = Convert(c.x, c.y, c.from, c.to);
        EXPECT_DOUBLE_EQ(x, c.ex) << c.x << "," << c.y << " from " << c.from << " to " << c.to;
        EXPECT_DOUBLE_EQ(y, c.ey) << c.x << "," << c.y << " from " << c.from << " to " << c.to;
    }

    // View 0 on: the camera's view maps onto the GUI.
    SetViews(true);
    const auto [gx, gy] = Convert(260, 140, kRoom, kGui);
    EXPECT_DOUBLE_EQ(gx, 320);
    EXPECT_DOUBLE_EQ(gy, 180);
}

TEST_F(CoordsTest, ARotatedViewTurnsAboutItsCentreAndConvertsBack)
{
    SetViews(true);
    Faked.viewAngle = 90;
    const auto [cx, cy] = Convert(260, 140, kRoom, kGui);
    EXPECT_NEAR(cx, 320, 1e-9);
    EXPECT_NEAR(cy, 180, 1e-9);
    // 10 units right of the centre, turned by -90 degrees: u = 0.5, v = 80 / 180.
    const auto [gx, gy] = Convert(270, 140, kRoom, kGui);
    EXPECT_NEAR(gx, 640 * 0.5, 1e-9);
    EXPECT_NEAR(gy, 360 * 80.0 / 180, 1e-9);
    const auto [rx, ry] = Convert(gx, gy, kGui, kRoom);
    EXPECT_NEAR(rx, 270, 1e-9);
    EXPECT_NEAR(ry, 140, 1e-9);
    // Through the window as well.
    const auto [wx, wy] = Convert(123, 45, kRoom, kWindow);
    const auto [bx, by] = Convert(wx, wy, kWindow, kRoom);
    EXPECT_NEAR(bx, 123, 1e-9);
    EXPECT_NEAR(by, 45, 1e-9);
}

TEST_F(CoordsTest, TheDrawnRectangleIsReadAgainAtOnceForTheSurfaceAnd200msAfterAWindowResize)
{
    SetViews(false);
    SetRoomSize(960, 720);
    Convert(0, 0, kWindow, kRoom);
    const int reads = Faked.positionReads;
    Convert(0, 0, kWindow, kRoom);
    Convert(0, 0, kGui, kRoom);
    EXPECT_EQ(Faked.positionReads, reads) << "cached while no size changes";

    // The window grows and the surface is drawn elsewhere: the call that sees
    // the new size and those within 200 ms keep the old rectangle.
    Faked.windowW = 1600;
    Faked.drawL = 0;
    Faked.drawR = 1600;
    EXPECT_DOUBLE_EQ(Convert(160, 0, kWindow, kRoom).first, 0);
    ASSERT_TRUE(RunFrames(11)); // 183 ms on the stepped clock
    EXPECT_DOUBLE_EQ(Convert(160, 0, kWindow, kRoom).first, 0);
    ASSERT_TRUE(RunFrames(2)); // 217 ms
    EXPECT_DOUBLE_EQ(Convert(160, 0, kWindow, kRoom).first, 160 * 960.0 / 1600);
    EXPECT_EQ(Faked.positionReads, reads + 1);

    // A new surface size is read in the very call that sees it.
    Faked.surfaceW = 480;
    Faked.drawL = 320;
    Faked.drawR = 1280;
    EXPECT_DOUBLE_EQ(Convert(320, 0, kWindow, kRoom).first, 0);
}

TEST_F(CoordsTest, UnhandledSpacesAreReportedAndTheResultIsOneSharedStruct)
{
    SetViews(true);
    EXPECT_EQ(ErrorOf("__InputCursorTransformCoordinate", {Value(1), Value(2), Value(5), Value(kGui)}),
              " \nInput 10.2.2:\nPlug-In Error\nUnhandled input coordinate system 5\n ");
    EXPECT_EQ(ErrorOf("__InputCursorTransformCoordinate", {Value(260), Value(140), Value(kRoom), Value(5)}),
              " \nInput 10.2.2:\nPlug-In Error\nUnhandled output coordinate system 5\n ");

    Value first, second;
    Convert(260, 140, kRoom, kGui, &first);
    Convert(100, 50, kRoom, kGui, &second);
    EXPECT_DOUBLE_EQ(Number(Field(first, "x")), 0) << "the struct kept from the first call shows the second's";
    EXPECT_EQ(first.v.pObj, second.v.pObj);
}

TEST_F(CoordsTest, AnAreaOfNoSizeMapsToZeroOnThatAxis)
{
    SetViews(false);
    SetRoomSize(960, 0);
    Faked.guiW = 0;
    const auto [gx, gy] = Convert(480, 360, kRoom, kGui);
    EXPECT_DOUBLE_EQ(gx, 0) << "GUI of no width";
    EXPECT_DOUBLE_EQ(gy, 0) << "room of no height";
    const auto [rx, ry] = Convert(320, 180, kGui, kRoom);
    EXPECT_DOUBLE_EQ(rx, 0);
    EXPECT_DOUBLE_EQ(ry, 0);
    EXPECT_FALSE(std::isnan(rx) || std::isnan(ry));
}

} // namespace
