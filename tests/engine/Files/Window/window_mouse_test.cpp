#include <cmath>

#include "window_test_support.h"

namespace {

// A mouse move, as the next frame's input poll takes it.
void MoveMouse(int32_t x, int32_t y)
{
    HostWindowMessage m;
    m.type = HostMessageType::MouseMove;
    m.x = x;
    m.y = y;
    Window_DispatchMessage(m);
    IO_Update();
}

WindowViewPort View(int32_t px, int32_t py, int32_t pw, int32_t ph, float vx, float vy, float vw, float vh,
                    float angle = 0.0f)
{
    WindowViewPort v{};
    v.visible = true;
    v.portX = px;
    v.portY = py;
    v.portW = pw;
    v.portH = ph;
    v.viewX = vx;
    v.viewY = vy;
    v.viewW = vw;
    v.viewH = vh;
    v.angle = angle;
    v.surface = -1;
    v.camera = -1;
    return v;
}

TEST_F(WindowTest, AppSurfaceRectKeepsTheAspectCentred)
{
    ASSERT_TRUE(Window_CreateMain("g", 1000, 500, false));
    int32_t l = 0, t = 0, r = 0, b = 0;
    Window_GetAppSurfaceRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 1000) << "without aspect keeping the surface fills the window";

    Window_SetAppSurfaceInfo(640, 480, true); // 4:3 in a 2:1 window
    Window_GetAppSurfaceRect(&l, &t, &r, &b);
    // Width 666.67: offsets of 166.67 round to 167.
    EXPECT_EQ(l, 167);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(r, 833);
    EXPECT_EQ(b, 500);

    Window_SetAppSurfaceInfo(1000, 100, true); // wider than the window
    Window_GetAppSurfaceRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 200);
    EXPECT_EQ(b, 300);
}

TEST_F(WindowTest, WindowPointsReachTheRoomThroughTheTopmostView)
{
    ASSERT_TRUE(Window_CreateMain("g", 800, 600, false));
    Window_SetAppSurfaceInfo(400, 300, false); // the window shows the surface at twice its size
    // View 0 fills the surface and shows room area (1000,2000) 200x150;
    // view 1, on top, covers the surface's top-left quarter.
    Window_SetViewPortRecord(0, View(0, 0, 400, 300, 1000, 2000, 200, 150));
    Window_SetViewPortRecord(1, View(0, 0, 200, 150, 0, 0, 100, 100));

    float x = 0.0f, y = 0.0f;
    EXPECT_TRUE(Window_DeviceToRoom(600, 450, &x, &y)); // surface (300,225): view 0 only
    EXPECT_EQ(Window_ViewAtDevicePoint(600, 450), 0);
    EXPECT_FLOAT_EQ(x, 1150.0f);
    EXPECT_FLOAT_EQ(y, 2112.5f);
    EXPECT_TRUE(Window_DeviceToRoom(200, 150, &x, &y)); // surface (100,75): both; view 1 is on top
    EXPECT_EQ(Window_ViewAtDevicePoint(200, 150), 1);
    ASSERT_NE(Window_FindViewAtDevicePoint(200, 150), nullptr);
    EXPECT_EQ(Window_FindViewAtDevicePoint(200, 150)->portW, 200);
    EXPECT_FLOAT_EQ(x, 50.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);

    // Views drawing to a surface of their own, and hidden views, are passed over.
    WindowViewPort offscreen = View(0, 0, 400, 300, 0, 0, 1, 1);
    offscreen.surface = 3;
    Window_SetViewPortRecord(2, offscreen);
    WindowViewPort hidden = View(0, 0, 400, 300, 0, 0, 1, 1);
    hidden.visible = false;
    Window_SetViewPortRecord(3, hidden);
    EXPECT_EQ(Window_ViewAtDevicePoint(600, 450), 0);

    // Outside every port: the point on the surface.
    Window_ClearAllViewPortRecords();
    EXPECT_FALSE(Window_DeviceToRoom(600, 450, &x, &y));
    EXPECT_FLOAT_EQ(x, 300.0f);
    EXPECT_FLOAT_EQ(y, 225.0f);

    // Out-of-range view indexes are ignored.
    Window_SetViewPortRecord(32, View(0, 0, 1, 1, 0, 0, 1, 1));
    Window_SetViewPortRecord(-1, View(0, 0, 1, 1, 0, 0, 1, 1));
    EXPECT_EQ(Window_ViewAtDevicePoint(0, 0), -1);
    EXPECT_EQ(Window_FindViewAtDevicePoint(0, 0), nullptr);
    Window_ClearViewPortRecord(40);
}

TEST_F(WindowTest, ViewToFrameBufferInvertsTheMappingEvenWhenRotated)
{
    ASSERT_TRUE(Window_CreateMain("g", 640, 480, false));
    Window_SetAppSurfaceInfo(320, 240, true);
    Window_SetViewPortRecord(4, View(10, 20, 300, 200, 100, 100, 150, 100, 30.0f));
    for (const auto& p : {std::pair{300, 200}, std::pair{40, 60}, std::pair{600, 400}}) {
        float rx = 0.0f, ry = 0.0f;
        ASSERT_TRUE(Window_DeviceToView(4, p.first, p.second, &rx, &ry));
        int32_t wx = 0, wy = 0;
        Window_ViewToFrameBuffer(4, rx, ry, &wx, &wy);
        EXPECT_EQ(wx, p.first);
        EXPECT_EQ(wy, p.second);
    }
    // A view not recorded leaves the position as it is (rounded).
    int32_t wx = 0, wy = 0;
    Window_ViewToFrameBuffer(5, 10.6f, -3.4f, &wx, &wy);
    EXPECT_EQ(wx, 11);
    EXPECT_EQ(wy, -3);
    float rx = -1.0f;
    EXPECT_FALSE(Window_DeviceToView(5, 1, 1, &rx, nullptr));
    EXPECT_EQ(rx, -1.0f);
}

TEST_F(WindowTest, MouseOfDeviceZeroInRoomAndViewCoordinates)
{
    ASSERT_TRUE(Window_CreateMain("g", 200, 100, false));
    Window_SetViewPortRecord(0, View(0, 0, 200, 100, 500, 500, 400, 200));
    MoveMouse(50, 25);
    EXPECT_FLOAT_EQ(Window_GetDeviceMouseRoomX(0), 600.0f);
    EXPECT_FLOAT_EQ(Window_GetDeviceMouseRoomY(0), 550.0f);
    EXPECT_FLOAT_EQ(Window_GetViewMouseX(0), 600.0f);
    EXPECT_FLOAT_EQ(Window_GetViewMouseX(7), 50.0f) << "an unrecorded view gives the window position";
    EXPECT_EQ(Window_GetDeviceMouseX(10), 0);
}

TEST_F(WindowTest, AnUnsetGuiIsTheApplicationSurfacesSizeAsTheGuiPassDrawsIt)
{
    // A 1024 x 720 surface letterboxed into a 640 x 480 window: 640 x 450 at
    // y 15. Game code that lays its Draw GUI out over the size it reads
    // must cover that rectangle, and the pointer must map into the same space.
    ASSERT_TRUE(Window_CreateMain("g", 640, 480, false));
    Window_SetAppSurfaceInfo(1024, 720, true);
    EXPECT_EQ(Window_GetGUIWidth(), 1024);
    EXPECT_EQ(Window_GetGUIHeight(), 720);
    EXPECT_FLOAT_EQ(Window_DeviceToGUIX(320, 240), 512.0f);
    EXPECT_FLOAT_EQ(Window_DeviceToGUIY(320, 240), 360.0f);
    EXPECT_FLOAT_EQ(Window_DeviceToGUIY(0, 15), 0.0f);

    Window_SetGUISize(400, 300);
    EXPECT_EQ(Window_GetGUIWidth(), 400) << "a size set holds";
    Window_SetGUIMaximise(2.0f, 2.0f, WindowGUI_OffsetUnset, WindowGUI_OffsetUnset);
    EXPECT_EQ(Window_GetGUIWidth(), 320) << "maximised, the window scaled";
}

TEST_F(WindowTest, GuiSizeScaleAndTransform)
{
    ASSERT_TRUE(Window_CreateMain("g", 800, 600, false));
    EXPECT_EQ(Window_GetGUIWidth(), 800) << "the window's size when none is set";
    EXPECT_EQ(Window_GetGUIHeight(), 600);
    EXPECT_FLOAT_EQ(Window_DeviceToGUIX(400, 300), 400.0f);

    Window_SetGUISize(400, 300);
    EXPECT_EQ(Window_GetGUIWidth(), 400);
    EXPECT_FLOAT_EQ(Window_DeviceToGUIX(400, 300), 200.0f);
    EXPECT_FLOAT_EQ(Window_DeviceToGUIY(400, 300), 150.0f);
    EXPECT_EQ(Window_GetGUIOffsetX(), WindowGUI_OffsetUnset);

    Window_SetGUIMaximise(3.0f, 0.0f, 20.0f, WindowGUI_OffsetUnset);
    EXPECT_TRUE(Window_GetGUIMaximised());
    EXPECT_EQ(Window_GetGUISizeWidth(), -1);
    EXPECT_EQ(Window_GetGUIWidth(), 266) << "800 / 3, truncated";
    EXPECT_EQ(Window_GetGUIHeight(), 600) << "a scale of 0 counts as 1";
    EXPECT_FLOAT_EQ(Window_DeviceToGUIX(320, 10), 100.0f);
    EXPECT_FLOAT_EQ(Window_DeviceToGUIY(320, 10), 10.0f);

    Window_SetGUISize(-1, -1);
    EXPECT_FALSE(Window_GetGUIMaximised());
    EXPECT_EQ(Window_GetGUIOffsetX(), WindowGUI_OffsetUnset);
}

TEST_F(WindowTest, LockedMouseReportsNoDeltaForTenFramesThenTheDistanceFromTheCentre)
{
    ASSERT_TRUE(Window_CreateMain("g", 200, 101, false));
    Window_UpdateMouseMovement(10, 10);
    Window_UpdateMouseMovement(15, 7);
    EXPECT_EQ(Window_GetMouseDeltaX(), 5);
    EXPECT_EQ(Window_GetMouseDeltaY(), -3);

    Window_SetMouseLocked(true);
    EXPECT_TRUE(Window_GetMouseLocked());
    for (int frame = 0; frame < 10; ++frame) {
        Window_UpdateMouseMovement(150, 80);
        EXPECT_EQ(Window_GetMouseDeltaX(), 0) << frame;
    }
    Window_UpdateMouseMovement(150, 80);
    EXPECT_EQ(Window_GetMouseDeltaX(), 50);
    EXPECT_EQ(Window_GetMouseDeltaY(), 30) << "the centre is (100, 50)";

    // Setting the same state does not restart the count.
    Window_SetMouseLocked(true);
    Window_UpdateMouseMovement(100, 50);
    EXPECT_EQ(Window_GetMouseDeltaX(), 0);
    Window_UpdateMouseMovement(101, 50);
    EXPECT_EQ(Window_GetMouseDeltaX(), 1);
}

} // namespace
