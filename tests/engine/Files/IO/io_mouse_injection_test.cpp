// The injected mouse: posted messages that reach the input state where a
// real mouse's do, seen by the mouse built-ins from the frame after the pump,
// through the same window-to-room and window-to-GUI mapping.

#include "engine/Files/IO/IO_MouseInjection.h"
#include "engine/Files/Window/Window_Functions.h"
#include "input_builtins_support.h"

namespace {

class MouseInjectionTest : public InputBuiltinsTest {
protected:
    void SetUp() override
    {
        InputBuiltinsTest::SetUp();
        Window_BindBuiltinVariables();
        // An 800 x 600 window shows a 400 x 300 surface at twice its size;
        // a view shows room area (1000, 2000) 200 x 150 over the surface, and
        // the GUI layer is 200 x 100.
        ASSERT_TRUE(Window_CreateMain("g", 800, 600, false));
        Window_SetAppSurfaceInfo(400, 300, false);
        WindowViewPort view{};
        view.visible = true;
        view.portW = 400;
        view.portH = 300;
        view.viewX = 1000;
        view.viewY = 2000;
        view.viewW = 200;
        view.viewH = 150;
        view.surface = -1;
        view.camera = -1;
        Window_SetViewPortRecord(0, view);
        Window_SetGUISize(200, 100);
    }
    void TearDown() override
    {
        IO_ReleaseInjectedButtons();
        ProcessMessages();
        InputBuiltinsTest::TearDown();
    }

    // The window's pump, then the frame's input poll.
    static void NextFrame()
    {
        ProcessMessages();
        Frame();
    }
};

TEST_F(MouseInjectionTest, InjectedMovesAndButtonsReachTheBuiltinsAsARealMouse)
{
    struct Seen {
        double roomX, roomY, guiX, guiY;
        bool left, leftPressed, leftReleased, right;
    };
    struct Case {
        const char* what;
        void (*inject)();
        Seen seen; // the frame after the pump
    };
    const Case cases[] = {
        {"a move", [] { IO_InjectMouseMove(600, 450); }, {1150, 2112.5, 150, 75, false, false, false, false}},
        {"a left press where the mouse was moved",
         [] {
             IO_InjectMouseMove(200, 100);
             IO_InjectMouseDown(1);
         },
         {1050, 2025, 50, 50.0 / 3, true, true, false, false}},
        {"a left release",
         [] {
             IO_InjectMouseDown(1);
             NextFrame();
             IO_InjectMouseUp(1);
         },
         {1000, 2000, 0, 0, false, false, true, false}},
        // As with a real mouse, a release before the poll takes back the press.
        {"a press and release before one poll", [] { IO_InjectMouseDown(1), IO_InjectMouseUp(1); },
         {1000, 2000, 0, 0, false, false, true, false}},
        {"the right button", [] { IO_InjectMouseDown(2); }, {1000, 2000, 0, 0, false, false, false, true}},
        {"buttons outside 1..5 do nothing", [] { IO_InjectMouseDown(0), IO_InjectMouseDown(6); },
         {1000, 2000, 0, 0, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IO_InjectMouseMove(0, 0);
        IO_ReleaseInjectedButtons();
        NextFrame();
        NextFrame();
        c.inject();
        NextFrame();
        EXPECT_DOUBLE_EQ(Variable("mouse_x").val, c.seen.roomX);
        EXPECT_DOUBLE_EQ(Variable("mouse_y").val, c.seen.roomY);
        EXPECT_DOUBLE_EQ(Number("device_mouse_x", {N(0)}), c.seen.roomX);
        EXPECT_DOUBLE_EQ(Number("device_mouse_y", {N(0)}), c.seen.roomY);
        EXPECT_FLOAT_EQ(static_cast<float>(Number("device_mouse_x_to_gui", {N(0)})), static_cast<float>(c.seen.guiX));
        EXPECT_FLOAT_EQ(static_cast<float>(Number("device_mouse_y_to_gui", {N(0)})), static_cast<float>(c.seen.guiY));
        EXPECT_EQ(Number("mouse_check_button", {N(1)}), c.seen.left ? 1.0 : 0.0);
        EXPECT_EQ(Number("mouse_check_button_pressed", {N(1)}), c.seen.leftPressed ? 1.0 : 0.0);
        EXPECT_EQ(Number("mouse_check_button_released", {N(1)}), c.seen.leftReleased ? 1.0 : 0.0);
        EXPECT_EQ(Number("device_mouse_check_button_pressed", {N(0), N(1)}), c.seen.leftPressed ? 1.0 : 0.0);
        EXPECT_EQ(Number("mouse_check_button", {N(2)}), c.seen.right ? 1.0 : 0.0);
        EXPECT_EQ(IO_IsMouseButtonInjected(1), c.seen.left);
    }
}

TEST_F(MouseInjectionTest, ChangesWaitForThePumpAndTheNextPoll)
{
    IO_InjectMouseMove(600, 450);
    IO_InjectMouseDown(1);
    Frame();
    EXPECT_DOUBLE_EQ(Variable("mouse_x").val, 1000) << "nothing before the pump";
    EXPECT_EQ(Number("mouse_check_button", {N(1)}), 0.0);
    ProcessMessages();
    EXPECT_DOUBLE_EQ(Variable("mouse_x").val, 1000) << "the frame's step copy holds until its next poll";
    Frame();
    EXPECT_DOUBLE_EQ(Variable("mouse_x").val, 1150);
    EXPECT_EQ(Number("mouse_check_button_pressed", {N(1)}), 1.0);
    EXPECT_EQ(Variable("mouse_button").val, 1.0);
    // A press is the left button's touch contact on device 0, at the pointer.
    EXPECT_EQ(g_TouchSlots[0].x, 600);
    EXPECT_EQ(g_TouchSlots[0].y, 450);
    Frame();
    EXPECT_EQ(Number("mouse_check_button_pressed", {N(1)}), 0.0) << "pressed lasts one frame";
    EXPECT_EQ(Number("mouse_check_button", {N(1)}), 1.0);

    // Buttons still held when the input shuts down are released.
    IO_InjectMouseDown(3);
    IO_Shutdown();
    EXPECT_FALSE(IO_IsMouseButtonInjected(1));
    EXPECT_FALSE(IO_IsMouseButtonInjected(3));
    ProcessMessages();
    EXPECT_EQ(IO_State().message.buttonDown[0], 0);
    EXPECT_EQ(IO_State().message.buttonDown[2], 0);
}

} // namespace
