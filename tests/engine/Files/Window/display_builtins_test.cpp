// The display_* and window_* built-ins of the graphics group, called by
// name: in memory without a window system, through the headless host, and
// on a real SDL window under Xvfb.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Support/Support_Various.h"
#include "host/window/HostWindow.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbServer.h"
#include "window_test_support.h"

// SDL's X11 driver starts the system's D-Bus library, which keeps its
// connection buffers until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

RValue Num(double d)
{
    RValue v;
    v.InitReal(d);
    return v;
}

// The string belongs to the returned value. Passed to Call, it is released there once the built-in
// has returned.
RValue Text(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

// Runs built-ins through the function table by name, as a script call would. Timing settings are
// process-wide, so they are saved before a test and put back after it.
class DisplayBuiltinsTest : public WindowTest {
protected:
    // The function table is emptied and then filled with the graphics group alone, so a name found
    // by Call comes from that group.
    void SetUp() override
    {
        WindowTest::SetUp();
        Code_Variable_Init(0);
        Function_FreeAll();
        Function_Graphics_Register();
        savedMethod_ = Display_GetTimingMethod();
        savedMargin_ = Timing_SleepMargin.load();
    }
    // The frame limiter is set after the timing method because choosing a method changes it:
    // method 2 turns it off. The suppression flags are cleared so that errors in later tests are
    // not swallowed.
    void TearDown() override
    {
        result_.Free();
        Function_FreeAll();
        Display_SetTimingMethod(savedMethod_);
        Timing_FrameLimiter.store(1);
        Timing_SleepMargin.store(savedMargin_);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        WindowTest::TearDown();
    }

    // Takes over the arguments and releases them after the call. The returned reference is to the
    // fixture's single result, so it is good only until the next Call.
    RValue& Call(const char* name, std::vector<RValue> values = {})
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        // The pointers are taken once values has its final size; growing it afterwards would leave
        // them dangling.
        std::vector<RValue*> pointers;
        for (RValue& v : values) pointers.push_back(&v);
        result_.Free();
        // Starts as undefined, so a built-in that sets no result is seen as returning undefined
        // and not the previous call's value.
        result_.kind = KIND_UNDEFINED;
        result_.v64 = 0;
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        for (RValue& v : values) v.Free();
        return result_;
    }
    // Requires the number kind exactly. A built-in that answers with a bool has to be checked
    // through Call instead.
    double Real(const char* name, std::vector<RValue> values = {})
    {
        const RValue& r = Call(name, std::move(values));
        EXPECT_EQ(r.Kind(), uint32_t(KIND_NUMBER)) << name;
        return r.val;
    }
    // Copies the numbers out before another call can replace the array. A result that is not an
    // array gives an empty list, which fails any comparison with real coordinates.
    std::vector<double> Reals(const char* name, std::vector<RValue> values)
    {
        const RValue& r = Call(name, std::move(values));
        std::vector<double> out;
        if (r.Kind() == KIND_ARRAY && r.pArray != nullptr)
            for (int32_t i = 0; i < r.pArray->Length(); ++i) out.push_back(r.pArray->At(i)->val);
        return out;
    }

    RValue result_{};
    int32_t savedMethod_ = 1;
    int32_t savedMargin_ = 0;
};

TEST_F(DisplayBuiltinsTest, DisplayTimingAndResetSettings)
{
    EXPECT_EQ(Real("display_get_orientation"), 0);
    EXPECT_EQ(Real("display_set_ui_visibility", {Num(1)}), 0);
    EXPECT_EQ(Real("display_get_frequency"), 60);

    Call("display_set_timing_method", {Num(2)});
    EXPECT_EQ(Real("display_get_timing_method"), 2);
    EXPECT_EQ(Timing_FrameLimiter.load(), 0) << "the main loop no longer waits by itself";
    Call("display_set_timing_method", {Num(4)});
    // Method 4 is not accepted, and the earlier choice, 2, stays in force.
    EXPECT_EQ(Real("display_get_timing_method"), 2);
    Call("display_set_timing_method", {Num(3)});
    EXPECT_EQ(Real("display_get_timing_method"), 3);
    EXPECT_EQ(Timing_FrameLimiter.load(), 1);

    Call("display_set_sleep_margin", {Num(7)});
    EXPECT_EQ(Real("display_get_sleep_margin"), 7);
    Call("display_set_sleep_margin", {Num(-1)});
    // The margin -1 comes back as 4294967295, which is 2 to the power 32 less 1.
    EXPECT_EQ(Real("display_get_sleep_margin"), 4294967295.0) << "read back unsigned";

    // The reset is scheduled even when no antialiasing could be recorded.
    Call("display_reset", {Num(8), Num(1)});
    EXPECT_EQ(Display_ResetCounter, 1);
    // Cleared by hand so that the second call has to set the counter again.
    Display_ResetCounter = 0;
    Call("display_reset", {Num(0)});
    EXPECT_EQ(Display_ResetCounter, 1) << "the vsync switch may be left out";

    // Calls short of what a built-in reads are refused.
    ErrorSuppressed = true;
    // With suppression on, a refused call is recorded in a flag and the test goes on. One argument
    // is too few here, as three are for the rectangle.
    Call("display_mouse_set", {Num(1)});
    Call("window_set_rectangle", {Num(1), Num(2), Num(3)});
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
}

TEST_F(DisplayBuiltinsTest, WindowSettingsInMemory)
{
    ASSERT_TRUE(Window_CreateMain("In memory", 320, 200, false));
    Call("window_set_colour", {Num(0x123456)});
    // 1193046 is 0x123456 in decimal.
    EXPECT_EQ(Real("window_get_colour"), 1193046);
    // Written as an unsigned constant so that the double is positive even with the top byte set.
    // 0xFF654321 comes back as 0x654321.
    Call("window_set_color", {Num(double(0xFF654321u))});
    EXPECT_EQ(Real("window_get_color"), double(0x654321)) << "the alpha byte is not returned";

    // Asks for the opposite of what the getters below report: 1 for the first three, which still
    // read 0, and 0 for visible, which still reads 1.
    for (const char* set : {"window_set_stayontop", "window_set_sizeable", "window_set_showicons", "window_set_visible"})
        Call(set, {Num(set == std::string("window_set_visible") ? 0 : 1)});
    EXPECT_EQ(Real("window_get_stayontop"), 0);
    EXPECT_EQ(Real("window_get_sizeable"), 0);
    EXPECT_EQ(Real("window_get_showicons"), 0);
    EXPECT_EQ(Real("window_get_visible"), 1);

    Call("window_set_caption", {Text("Lanterns")});
    const RValue& caption = Call("window_get_caption");
    // caption refers to the shared result, so its text is compared before any further Call.
    ASSERT_EQ(caption.Kind(), uint32_t(KIND_STRING));
    EXPECT_STREQ(RValueString::Text(caption.pStr), "Lanterns");

    Call("window_set_rectangle", {Num(30), Num(40), Num(400), Num(300)});
    EXPECT_EQ(Real("window_get_x"), 30);
    EXPECT_EQ(Real("window_get_y"), 40);
    EXPECT_EQ(Real("window_get_width"), 400);
    EXPECT_EQ(Real("window_get_height"), 300);
    Call("window_set_min_width", {Num(500)});
    Call("window_set_size", {Num(100), Num(120)});
    // The requested width 100 is raised to the minimum of 500, while the height 120 is taken as
    // given.
    EXPECT_EQ(Real("window_get_width"), 500);
    EXPECT_EQ(Real("window_get_height"), 120);
    Call("window_center");
    // Half of what a 1920 wide display leaves beside a 500 wide window: 710.
    EXPECT_EQ(Real("window_get_x"), (1920 - 500) / 2);

    Call("window_set_cursor", {Num(3)});
    EXPECT_EQ(Real("window_get_cursor"), 3);
    Call("window_enable_borderless_fullscreen", {Num(1)});
    EXPECT_EQ(Real("window_get_borderless_fullscreen"), 1);
    Call("window_set_showborder", {Num(0)});
    EXPECT_EQ(Real("window_get_showborder"), 0);
    EXPECT_EQ(Call("window_minimise").Kind(), uint32_t(KIND_UNDEFINED));
    EXPECT_EQ(Call("window_restore").Kind(), uint32_t(KIND_UNDEFINED));

    Call("window_mouse_set_locked", {Num(1)});
    const RValue& locked = Call("window_mouse_get_locked");
    // The answer is a bool, so Real, which insists on a number, cannot be used.
    EXPECT_EQ(locked.Kind(), uint32_t(KIND_BOOL));
    EXPECT_EQ(locked.val, 1.0);
    Call("window_mouse_set_locked", {Num(0)});

    // One display: the part of the rectangle on it, then the display.
    EXPECT_EQ(Reals("window_get_visible_rects", {Num(-100), Num(100), Num(500), Num(2000)}),
              (std::vector<double>{0, 100, 500, 1080, 0, 0, 1920, 1080}));
    // The rectangle begins at x 2000, to the right of the 1920 wide display. With no overlap the
    // first four numbers are zero, and the display's own rectangle still follows. In the call
    // before, -100 was cut to 0 and 2000 to 1080.
    EXPECT_EQ(Reals("window_get_visible_rects", {Num(2000), Num(0), Num(2100), Num(50)}),
              (std::vector<double>{0, 0, 0, 0, 0, 0, 1920, 1080}));
}

TEST_F(DisplayBuiltinsTest, ChangesReachTheHeadlessHost)
{
    std::unique_ptr<HostWindowSystem> host = HostWindow_CreateSystem(true);
    ASSERT_NE(host, nullptr);
    // Set before the main window is created, so that the window and the calls after it go through
    // this host.
    Window_SetHostSystem(host.get());
    ASSERT_TRUE(Window_CreateMain("Headless", 320, 200, false));
    Call("window_set_caption", {Text("Through the host")});
    // Asks the host and not the matching getter, which shows that the change was passed on.
    EXPECT_EQ(host->GetCaption(), "Through the host");
    Call("window_set_size", {Num(640), Num(360)});
    EXPECT_EQ(host->GetRect().w, 640);
    EXPECT_EQ(host->GetRect().h, 360);
    Call("window_set_fullscreen", {Num(1)});
    EXPECT_EQ(Real("window_get_fullscreen"), 1);
    Call("window_set_fullscreen", {Num(0)});
    EXPECT_EQ(Real("window_get_fullscreen"), 0);
    // The window goes first, then the global pointer to the host is cleared, and the host itself
    // is destroyed when the test returns.
    Window_DestroyMain();
    Window_SetHostSystem(nullptr);
}

TEST_F(DisplayBuiltinsTest, ARealWindowUnderXvfb)
{
    XvfbServer server(141, 160);
    if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
    const char* oldDisplay = std::getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may no longer hold after setenv changes
    // the variable.
    const std::string savedDisplay = oldDisplay != nullptr ? oldDisplay : "";
    // Both variables have to be in place before the host is created, since that is when SDL picks
    // its driver and connects to a display.
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    {
        // The inner block ends the host's life before the environment is restored, and the server,
        // declared outside it, outlives the host.
        std::string error;
        std::unique_ptr<HostWindowSystem> host = HostWindow_CreateSystem(false, &error);
        ASSERT_NE(host, nullptr) << error;
        Window_SetHostSystem(host.get());
        ASSERT_TRUE(Window_CreateMain("Xvfb", 320, 200, false));

        Call("window_set_caption", {Text("Real window")});
        EXPECT_EQ(host->GetCaption(), "Real window");
        Call("window_set_size", {Num(400), Num(250)});
        // The X server applies a resize some time after the request, so messages are processed
        // until the host reports 400 by 250 or the wait runs out.
        EXPECT_TRUE(WaitFor([&] {
            ProcessMessages();
            return host->GetRect().w == 400 && host->GetRect().h == 250;
        })) << host->GetRect().w << " x " << host->GetRect().h;
        EXPECT_EQ(Real("window_get_width"), 400);
        EXPECT_EQ(Real("window_get_height"), 250);

        // The screen of the server is the one display.
        EXPECT_EQ(Reals("window_get_visible_rects", {Num(1000), Num(700), Num(1100), Num(800)}),
                  (std::vector<double>{1000, 700, 1024, 768, 0, 0, 1024, 768}));
        // The refresh rate of a virtual screen is not fixed, so any value that is not negative
        // will do.
        EXPECT_EQ(Real("display_get_frequency") >= 0, true);

        Window_DestroyMain();
        Window_SetHostSystem(nullptr);
    }
    unsetenv("SDL_VIDEODRIVER");
    // A DISPLAY that was not set before is removed again and not left behind as an empty name.
    if (savedDisplay.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", savedDisplay.c_str(), 1);
}

} // namespace
