/*
 * Checks HostWindowSystem through three backends: the in-memory headless one, SDL's offscreen
 * driver, and SDL's X11 driver on a private Xvfb server. Each test makes its own system with
 * HostWindow_CreateSystem, drives it through the public calls and reads the state back. Messages
 * reach a test from Post or from SDL's event queue by way of PumpEvents, and Pump collects them so
 * that count and order can be checked. The SDL tests pick the driver through environment
 * variables, which must be set before the system is created and are cleared or restored only after
 * it is gone.
 */
#include "tests/support/XvfbServer.h"
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/os/MessageBox.h"
#include "host/window/HostWindow.h"

// SDL's X11 driver starts the system's D-Bus library (input methods, screen
// saver), which keeps its connection buffers until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// Runs a single PumpEvents call and copies each message it hands out. The returned count must
// match the number of callback calls; the check is an EXPECT, so a mismatch still gives the caller
// the messages.
std::vector<HostWindowMessage> Pump(HostWindowSystem& system)
{
    std::vector<HostWindowMessage> out;
    const int32_t n = system.PumpEvents([&out](const HostWindowMessage& m) { out.push_back(m); });
    EXPECT_EQ(n, static_cast<int32_t>(out.size()));
    return out;
}

// ---- headless --------------------------------------------------------------------------

TEST(HostWindowHeadless, KeepsTheWindowInMemoryWithoutStartingVideo)
{
    auto system = HostWindow_CreateSystem(true);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsHeadless());
    EXPECT_FALSE(system->HasWindow());

    HostWindowDesc desc;
    desc.caption = "Lanternhop";
    desc.x = HostWindowDesc_Centred;
    desc.y = HostWindowDesc_Centred;
    desc.w = 640;
    desc.h = 360;
    ASSERT_TRUE(system->CreateWindow(desc));
    // SDL_WasInit answers for the whole process, so this also needs any earlier SDL test in the
    // same run to have shut video down again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "headless must not start SDL video";
    EXPECT_TRUE(system->HasWindow());
    EXPECT_EQ(system->NativeWindow(), nullptr);
    EXPECT_FALSE(system->CreateWindow(desc)) << "one main window";

    HostRect r = system->GetRect();
    EXPECT_EQ(r.w, 640);
    EXPECT_EQ(r.h, 360);
    EXPECT_EQ(r.x, (HostWindow_HeadlessDisplayW - 640) / 2);
    EXPECT_EQ(r.y, (HostWindow_HeadlessDisplayH - 360) / 2);
    EXPECT_EQ(system->GetCaption(), "Lanternhop");
    EXPECT_TRUE(system->HasFocus());

    // Sizes stay within the limits; a zero size becomes one pixel.
    system->SetMinSize(100, 80);
    // A maximum of 0 means no limit on that axis, so only the width is capped here.
    system->SetMaxSize(1000, 0);
    // The width 50 is raised to the minimum of 100, while the height 5000 passes unchanged.
    system->SetSize(50, 5000);
    r = system->GetRect();
    EXPECT_EQ(r.w, 100);
    EXPECT_EQ(r.h, 5000) << "no height limit was set";
    // The width 4000 is cut to 1000. The height 0 ends at 80, because the minimum set above is
    // larger than the one-pixel floor.
    system->SetSize(4000, 0);
    r = system->GetRect();
    EXPECT_EQ(r.w, 1000);
    EXPECT_EQ(r.h, 80);
    // A position left of the desktop is kept as given; only sizes are limited.
    system->SetPosition(-20, 30);
    EXPECT_EQ(system->GetRect().x, -20);
    EXPECT_EQ(system->GetRect().y, 30);

    EXPECT_TRUE(system->SetFullscreen(HostFullscreen::Borderless));
    EXPECT_EQ(system->GetFullscreen(), HostFullscreen::Borderless);
    system->SetBordered(false);
    EXPECT_FALSE(system->IsBordered());
    system->Minimise();
    EXPECT_TRUE(system->IsMinimised());
    system->Restore();
    EXPECT_FALSE(system->IsMinimised());

    HostDisplayMode mode;
    EXPECT_EQ(system->DisplayCount(), 1);
    ASSERT_TRUE(system->CurrentMode(0, &mode));
    EXPECT_EQ(mode.w, HostWindow_HeadlessDisplayW);
    EXPECT_EQ(mode.refreshRate, HostWindow_HeadlessRefreshRate);
    // Display indices start at 0, so with one display index 1 is already out of range.
    EXPECT_FALSE(system->CurrentMode(1, &mode));
    float dpi = 0.0f;
    EXPECT_FALSE(system->DisplayDpi(0, &dpi, &dpi));

    system->DestroyWindow();
    EXPECT_FALSE(system->HasWindow());
}

TEST(HostWindowHeadless, ClipboardBoxesAndPostedMessages)
{
    auto system = HostWindow_CreateSystem(true);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->HasClipboardText());
    // The bytes C3 A9 are one UTF-8 character; they must come back unchanged, with no conversion
    // on the way.
    EXPECT_TRUE(system->SetClipboardText("caf\xC3\xA9"));
    EXPECT_TRUE(system->HasClipboardText());
    EXPECT_EQ(system->GetClipboardText(), "caf\xC3\xA9");

    const char* buttons[] = {"OK"};
    ::testing::internal::CaptureStderr();
    // With nobody to press a button the box answers -1 and writes its text to stderr, which is why
    // stderr is captured around the call.
    EXPECT_EQ(system->MessageBox(HostMessageBoxKind::Information, "Caption", "Body", buttons, 1, 0, 0), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[Caption] Body"), std::string::npos);
    EXPECT_FALSE(system->OpenUrl("https://example.com/"));
    EXPECT_EQ(HostErrorBox, nullptr) << "no error box without a window to show it";

    // Messages posted from any thread arrive in order at the next pump.
    std::thread([&] {
        // The keys are 'A', 'B' and 'C'. The thread is joined before FocusLost is posted, so the
        // expected order is fixed even though two threads post.
        for (int32_t i = 0; i < 3; ++i) {
            HostWindowMessage m;
            m.type = HostMessageType::KeyDown;
            m.key = 'A' + i;
            system->Post(m);
        }
    }).join();
    HostWindowMessage lost;
    lost.type = HostMessageType::FocusLost;
    system->Post(lost);
    HostWindowDesc desc;
    // The window is made after the posts, which shows that messages queued without a window
    // survive until the first pump.
    ASSERT_TRUE(system->CreateWindow(desc));
    const auto out = Pump(*system);
    // Three keys and FocusLost make four, so creating a headless window adds no messages of its
    // own.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].key, 'A');
    EXPECT_EQ(out[2].key, 'C');
    EXPECT_FALSE(system->HasFocus()) << "the focus follows the messages";
    // A message is delivered once; the second pump finds nothing left.
    EXPECT_TRUE(Pump(*system).empty());
}

// The headless desktop cursor sits where the posted mouse messages put it
// over the window, so desktop and window positions of a posted mouse agree.
TEST(HostWindowHeadless, TheDesktopCursorFollowsPostedMouseMessages)
{
    auto system = HostWindow_CreateSystem(true);
    ASSERT_NE(system, nullptr);
    int32_t x = -1;
    int32_t y = -1;
    EXPECT_FALSE(system->GlobalMouse(&x, &y)) << "no window, no cursor over it";
    HostWindowDesc desc;
    desc.x = 100;
    desc.y = 50;
    desc.w = 640;
    desc.h = 360;
    ASSERT_TRUE(system->CreateWindow(desc));

    const struct {
        HostMessageType type;
        int32_t x, y;
    } posted[] = {{HostMessageType::MouseMove, 30, 40}, {HostMessageType::MouseDown, 35, 45}};
    for (const auto& p : posted) {
        HostWindowMessage m;
        m.type = p.type;
        m.button = 1;
        m.x = p.x;
        m.y = p.y;
        system->Post(m);
    }
    ASSERT_TRUE(system->GlobalMouse(&x, &y));
    // The posted moves are still queued, so x is still the window's left edge.
    EXPECT_EQ(x, 100) << "not before the pump";
    Pump(*system);
    ASSERT_TRUE(system->GlobalMouse(&x, &y));
    // The last message wins, and a button press moves the cursor as a move does: 100 + 35 = 135
    // and 50 + 45 = 95.
    EXPECT_EQ(x, 135);
    EXPECT_EQ(y, 95);
    // Moving the window carries the cursor; warps put it back where asked.
    system->SetPosition(200, 60);
    ASSERT_TRUE(system->GlobalMouse(&x, &y));
    // The cursor keeps its offset of 35, 45 inside the window: 200 + 35 = 235 and 60 + 45 = 105.
    EXPECT_EQ(x, 235);
    EXPECT_EQ(y, 105);
    system->WarpMouseGlobal(500, 400);
    ASSERT_TRUE(system->GlobalMouse(&x, &y));
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 400);
    system->WarpMouse(7, 8);
    ASSERT_TRUE(system->GlobalMouse(&x, &y));
    // WarpMouse takes window coordinates, so 7, 8 lands at 200 + 7 and 60 + 8 on the desktop. Both
    // warps act at once, without a pump.
    EXPECT_EQ(x, 207);
    EXPECT_EQ(y, 68);
}

// ---- SDL's offscreen driver --------------------------------------------------------------

class HostWindowOffscreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when video starts, so it must be set before the system is
        // created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        system_ = HostWindow_CreateSystem(false, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use system_
        // without a null check.
        ASSERT_NE(system_, nullptr) << error;
    }
    void TearDown() override
    {
        // The system goes before the variable is cleared, so the driver stays selected for its
        // whole life and later tests do not inherit it.
        system_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<HostWindowSystem> system_;
};

TEST_F(HostWindowOffscreen, OpensAWindowAndTranslatesQueuedEvents)
{
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    HostWindowDesc desc;
    desc.caption = "Offscreen caption";
    desc.x = 40;
    desc.y = 50;
    desc.w = 320;
    desc.h = 240;
    ASSERT_TRUE(system_->CreateWindow(desc)) << system_->LastError();
    ASSERT_NE(system_->NativeWindow(), nullptr);
    EXPECT_EQ(system_->GetCaption(), "Offscreen caption");
    system_->SetCaption("Renamed \xE2\x82\xAC");
    EXPECT_EQ(system_->GetCaption(), "Renamed \xE2\x82\xAC");
    HostRect r = system_->GetRect();
    EXPECT_EQ(r.w, 320);
    EXPECT_EQ(r.h, 240);
    system_->SetSize(400, 300);
    r = system_->GetRect();
    EXPECT_EQ(r.w, 400);
    EXPECT_EQ(r.h, 300);
    EXPECT_NE(HostErrorBox, nullptr) << "an open window shows error boxes";
    EXPECT_GE(system_->DisplayCount(), 1);
    HostDisplayMode mode;
    EXPECT_TRUE(system_->DesktopMode(0, &mode));
    EXPECT_GT(mode.w, 0);

    Pump(*system_); // whatever the window's creation queued
    // The pushed events carry this id because SDL keyboard and text events name the window they
    // belong to.
    const Uint32 windowId = SDL_GetWindowID(static_cast<SDL_Window*>(system_->NativeWindow()));
    // Only the scancode is filled in; the key symbol stays zero, so the expected key codes have to
    // come from the scancode.
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.windowID = windowId;
    key.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = windowId;
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    HostWindowMessage posted;
    posted.type = HostMessageType::Close;
    system_->Post(posted);

    std::vector<HostWindowMessage> keys;
    // Other kinds of message may arrive in the same pump, so only the three kinds under test are
    // counted.
    for (const HostWindowMessage& m : Pump(*system_)) {
        if (m.type == HostMessageType::KeyDown || m.type == HostMessageType::Char ||
            m.type == HostMessageType::Close) {
            keys.push_back(m);
        }
    }
    // Three inputs give four messages: the single left Ctrl press arrives as two KeyDown messages,
    // key 17 and then key 162.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key, 17);
    EXPECT_EQ(keys[1].key, 162);
    EXPECT_EQ(keys[2].type, HostMessageType::Char);
    // The two UTF-8 bytes of the text event become one UTF-16 unit.
    EXPECT_EQ(keys[2].unit, u'\u00E9');
    EXPECT_EQ(keys[3].type, HostMessageType::Close) << "posted messages come after the system's";

    EXPECT_TRUE(system_->SetClipboardText("clip"));
    EXPECT_EQ(system_->GetClipboardText(), "clip");

    system_->DestroyWindow();
    EXPECT_EQ(HostErrorBox, nullptr);
}

// ---- a real X server ------------------------------------------------------------------------


TEST(HostWindowX11, RealWindowKeepsCaptionAndSize)
{
    XvfbServer server(97, 140);
    if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
    const char* oldDisplay = std::getenv("DISPLAY");
    // The value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned.
    const std::string savedDisplay = oldDisplay != nullptr ? oldDisplay : "";
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    {
        // The inner scope destroys the system while DISPLAY still names the test server and the
        // server is still running.
        std::string error;
        auto system = HostWindow_CreateSystem(false, &error);
        ASSERT_NE(system, nullptr) << error;
        HostWindowDesc desc;
        desc.caption = "Lanternhop X11";
        desc.x = HostWindowDesc_Centred;
        desc.y = HostWindowDesc_Centred;
        desc.w = 480;
        desc.h = 270;
        ASSERT_TRUE(system->CreateWindow(desc)) << system->LastError();
        Pump(*system);
        EXPECT_EQ(system->GetCaption(), "Lanternhop X11");
        const HostRect r = system->GetRect();
        EXPECT_EQ(r.w, 480);
        EXPECT_EQ(r.h, 270);
        HostDisplayMode mode;
        ASSERT_TRUE(system->DesktopMode(0, &mode));
        // The mode must be the Xvfb screen's, not that of a display the machine may really have.
        EXPECT_EQ(mode.w, 1024);
        EXPECT_EQ(mode.h, 768);
        system->DestroyWindow();
    }
    unsetenv("SDL_VIDEODRIVER");
    // An empty saved value stands for an unset DISPLAY, so the variable is removed rather than set
    // to an empty string.
    if (savedDisplay.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    }
}

} // namespace
