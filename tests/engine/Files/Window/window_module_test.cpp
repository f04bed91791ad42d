/*
 * Drives the window module through its free functions and reads the results back through getters
 * and the shared Window_State(). The first group runs with no host system installed, so sizes,
 * positions and flags are checked purely as stored values against a 1920 x 1080 display. The last
 * test installs a headless host and checks both directions: setters reaching the host, and a
 * posted message changing the module's values. The module's state is global, so the fixture resets
 * it before and after each test, and each test creates its own window first.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Platform/MemoryManager.h"
#include "host/window/HostWindow.h"
#include "window_test_support.h"

namespace {

// ---- no host window system: the values are only kept ---------------------------------

TEST_F(WindowTest, WithoutAHostTheWindowLivesInMemory)
{
    EXPECT_FALSE(Window_Exists());
    EXPECT_EQ(Window_GetCaption(), nullptr) << "no caption before one is set";
    ASSERT_TRUE(Window_CreateMain("Game", 800, 450, false));
    EXPECT_TRUE(Window_Exists());
    EXPECT_STREQ(Window_GetCaption(), "Game");
    EXPECT_EQ(Window_GetWidth(), 800);
    EXPECT_EQ(Window_GetHeight(), 450);
    // Centred on the stand-in display.
    EXPECT_EQ(Window_GetX(), (1920 - 800) / 2);
    EXPECT_EQ(Window_GetY(), (1080 - 450) / 2);
    EXPECT_TRUE(Window_HasFocus());
    EXPECT_TRUE(Window_GetVisible());
    EXPECT_EQ(Window_GetHandle(), nullptr);

    Window_SetCaption(nullptr);
    ASSERT_NE(Window_GetCaption(), nullptr);
    EXPECT_STREQ(Window_GetCaption(), "") << "a null caption is stored as empty";
}

TEST_F(WindowTest, SizesObeyTheLimitsAndBecomePendingForTheGraphics)
{
    // Zero and negative sizes are raised to 1, so a window has at least one pixel each way.
    ASSERT_TRUE(Window_CreateMain("g", 0, -5, false));
    EXPECT_EQ(Window_GetWidth(), 1);
    EXPECT_EQ(Window_GetHeight(), 1);

    Window_SetMinWidth(200);
    Window_SetMaxWidth(1000);
    Window_SetMinHeight(100);
    Window_SetMaxHeight(-1); // no limit
    // The width 50 is raised to the minimum of 200, while 5000 stands because a maximum of -1
    // switches that limit off.
    Window_SetSize(50, 5000);
    EXPECT_EQ(Window_GetWidth(), 200);
    EXPECT_EQ(Window_GetHeight(), 5000);
    // The same limits apply here: 3000 drops to 1000 and 10 rises to 100, while the position
    // passes through unchanged.
    Window_SetRectangle(10, 20, 3000, 10);
    EXPECT_EQ(Window_GetX(), 10);
    EXPECT_EQ(Window_GetY(), 20);
    EXPECT_EQ(Window_GetWidth(), 1000);
    EXPECT_EQ(Window_GetHeight(), 100);
    const WindowState& state = Window_State();
    EXPECT_TRUE(state.sizeChangePending);
    EXPECT_EQ(state.pendingWidth, 1000);
    EXPECT_EQ(state.pendingHeight, 100);
    EXPECT_EQ(state.requestedX, 10);
}

TEST_F(WindowTest, FullScreenRemembersAndRestoresTheWindowedRectangle)
{
    ASSERT_TRUE(Window_CreateMain("g", 640, 480, false));
    Window_SetPosition(100, 50);
    Window_SetFullscreen(true);
    EXPECT_TRUE(Window_GetFullscreen());
    EXPECT_EQ(Display_ResetCounter, 1);
    EXPECT_EQ(Window_GetWidth(), Display_GetWidth());
    EXPECT_EQ(Window_GetHeight(), Display_GetHeight());

    // While full screen a new size waits for the return to a window.
    Window_SetSize(800, 600);
    EXPECT_EQ(Window_GetWidth(), Display_GetWidth());
    // Unlike the size above, this position is dropped: x stays 0 now, and leaving full screen
    // brings back (100, 50), not (5, 5).
    Window_SetPosition(5, 5);
    EXPECT_EQ(Window_GetX(), 0);

    // Cleared by hand so that the 1 expected below can only come from leaving full screen.
    Display_ResetCounter = 0;
    Window_SetFullscreen(false);
    EXPECT_FALSE(Window_GetFullscreen());
    EXPECT_EQ(Display_ResetCounter, 1);
    EXPECT_EQ(Window_GetX(), 100);
    EXPECT_EQ(Window_GetY(), 50);
    EXPECT_EQ(Window_GetWidth(), 800);
    EXPECT_EQ(Window_GetHeight(), 600);

    // Setting the same state again changes nothing.
    Display_ResetCounter = 0;
    Window_SetFullscreen(false);
    EXPECT_EQ(Display_ResetCounter, 0);
}

TEST_F(WindowTest, ColourCursorBorderAndCentring)
{
    ASSERT_TRUE(Window_CreateMain("g", 400, 300, false));
    Window_SetColour(0x12345678u);
    EXPECT_EQ(Window_GetColour(), 0x345678u) << "the alpha byte is not returned";
    EXPECT_EQ(Window_State().colour, 0xFF345678u) << "stored with alpha 255";

    EXPECT_EQ(Window_GetCursor(), 0);
    Window_SetCursor(-21);
    EXPECT_EQ(Window_GetCursor(), -21);
    Window_SetCursor(12345); // unknown kinds are kept, shown as the arrow
    EXPECT_EQ(Window_GetCursor(), 12345);

    EXPECT_TRUE(Window_GetShowBorder());
    Window_SetShowBorder(false);
    EXPECT_FALSE(Window_GetShowBorder());

    Window_SetPosition(-5000, -5000);
    Window_EnsureVisible();
    EXPECT_EQ(Window_GetX(), (1920 - 400) / 2) << "moved back onto the display";
    Window_SetPosition(7, 9);
    Window_EnsureVisible();
    EXPECT_EQ(Window_GetX(), 7) << "a visible window stays";

    // While this counter is above zero, Window_Center only sets recentrePending. Once it is zero,
    // the call moves the window to (760, 390) and clears the flag.
    Display_ResetCounter = 2;
    Window_Center();
    EXPECT_EQ(Window_GetX(), 7);
    EXPECT_TRUE(Window_State().recentrePending);
    Display_ResetCounter = 0;
    Window_Center();
    EXPECT_EQ(Window_GetX(), (1920 - 400) / 2);
    EXPECT_EQ(Window_GetY(), (1080 - 300) / 2);
    EXPECT_FALSE(Window_State().recentrePending);
}

TEST_F(WindowTest, VisibleRectsClipTheRectangleToEachDisplay)
{
    double* buffer = nullptr;
    // The arguments are edges, not sizes. Each display fills eight doubles: the clipped left, top,
    // right and bottom, then the display's own rectangle. Here left -100 becomes 0 and bottom 2000
    // becomes 1080.
    ASSERT_EQ(Window_GetVisibleRects(-100, 100, 500, 2000, &buffer), 1);
    ASSERT_NE(buffer, nullptr);
    const double expected[8] = {0, 100, 500, 1080, 0, 0, 1920, 1080};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[i], expected[i]) << i;
    // The caller owns the returned buffer and frees it before the pointer is reused for the next
    // call.
    MemoryManager_Free(buffer);

    // A rectangle beside the display gives four zeros, then the display.
    ASSERT_EQ(Window_GetVisibleRects(2000, 0, 2100, 50, &buffer), 1);
    const double outside[8] = {0, 0, 0, 0, 0, 0, 1920, 1080};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[i], outside[i]) << i;
    MemoryManager_Free(buffer);
}

TEST_F(WindowTest, DisplayFallbacksWithoutAHost)
{
    EXPECT_EQ(Display_GetDpiX(), 96);
    EXPECT_EQ(Display_GetDpiY(), 96);
    EXPECT_EQ(Display_GetOrientation(), 0);
    EXPECT_EQ(Display_GetRefreshRate(), 60.0);
    EXPECT_EQ(Display_GetCount(), 1);
}

// ---- through the headless host system -----------------------------------------------

class WindowHeadlessHostTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because its reset removes the installed host system.
        WindowTest::SetUp();
        host_ = HostWindow_CreateSystem(true);
        ASSERT_NE(host_, nullptr);
        Window_SetHostSystem(host_.get());
    }
    // The module gets only a raw pointer. The base TearDown unsets it before this member is
    // destroyed.
    std::unique_ptr<HostWindowSystem> host_;
};

TEST_F(WindowHeadlessHostTest, ChangesReachTheHostAndMessagesComeBack)
{
    ASSERT_TRUE(Window_CreateMain("Headless", 320, 200, false));
    EXPECT_TRUE(host_->HasWindow());
    EXPECT_EQ(host_->GetCaption(), "Headless");
    Window_SetCaption("Next");
    EXPECT_EQ(host_->GetCaption(), "Next");
    Window_SetSize(640, 400);
    EXPECT_EQ(host_->GetRect().w, 640);
    Window_SetMinWidth(700);
    // The limit is applied before the host is told, so host and module agree on 700.
    Window_SetSize(10, 10);
    EXPECT_EQ(host_->GetRect().w, 700);
    EXPECT_EQ(Window_GetWidth(), 700);

    // A size change reported by the system is taken over and scheduled for the graphics.
    HostWindowMessage resized = Message(HostMessageType::Resized);
    // In a Resized message x and y carry the new width and height.
    resized.x = 1024;
    resized.y = 576;
    host_->Post(resized);
    ProcessMessages();
    EXPECT_EQ(Window_GetWidth(), 1024);
    EXPECT_EQ(Window_GetHeight(), 576);
    EXPECT_EQ(Display_ResetCounter, 2);

    Window_DestroyMain();
    EXPECT_FALSE(host_->HasWindow());
    EXPECT_FALSE(Window_Exists());
}

} // namespace
