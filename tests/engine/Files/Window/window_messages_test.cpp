/*
 * Feeds window messages to the window module and checks the input state, touch table, focus, quit
 * and pause flags that come out. Most tests call Window_DispatchMessage directly and then read the
 * message-side copy in IO_State, which changes at once; the Window_GetMouse functions follow only
 * after IO_Update. The thread test goes through the posted queue and ProcessMessages instead. The
 * last test starts one step earlier, with real SDL events on the offscreen driver, and so covers
 * the translation into messages as well.
 */
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Window/OS_Info.h"
#include "host/window/HostWindow.h"
#include "window_test_support.h"

namespace {

HostWindowMessage Key(HostMessageType type, int32_t key, bool repeat = false)
{
    HostWindowMessage m;
    m.type = type;
    m.key = key;
    m.repeat = repeat;
    return m;
}

HostWindowMessage Pointer(HostMessageType type, int64_t id, int32_t x, int32_t y)
{
    HostWindowMessage m;
    m.type = type;
    m.pointerId = id;
    m.x = x;
    m.y = y;
    return m;
}

TEST_F(WindowTest, KeysReachTheInputHandlers)
{
    // A reference to the live state, so every check below sees the effect of the latest message.
    // down follows the key, while pressed and released record that a change took place.
    const IO_KeyboardCopy& io = IO_State().message.keys;
    Window_DispatchMessage(Key(HostMessageType::KeyDown, 'W'));
    EXPECT_EQ(io.down[int{'W'}], 1);
    EXPECT_EQ(io.pressed[int{'W'}], 1);
    EXPECT_EQ(io.lastKey, 'W');
    Window_DispatchMessage(Key(HostMessageType::KeyUp, 'W'));
    EXPECT_EQ(io.down[int{'W'}], 0);
    EXPECT_EQ(io.released[int{'W'}], 1);
}

TEST_F(WindowTest, TypedUnitsBuildTheTextAndBackspaceRemovesOne)
{
    // The text is four UTF-16 units, because the emoji takes a surrogate pair. Each unit arrives
    // as a message of its own, as typed text does.
    for (const char16_t unit : std::u16string(u"h\u00E9\U0001F600")) {
        HostWindowMessage m = Message(HostMessageType::Char);
        m.unit = unit;
        Window_DispatchMessage(m);
    }
    HostWindowMessage back = Message(HostMessageType::Char);
    back.unit = u'\b';
    Window_DispatchMessage(back);
    const IO_KeyboardCopy& io = IO_State().message.keys;
    ASSERT_EQ(IO_State().textLength, 3) << "the backspace removed the low surrogate only";
    EXPECT_EQ(io.text[0], u'h');
    EXPECT_EQ(io.text[1], u'\u00E9');
    // The backspace still counts as the last character, although it adds nothing to the text.
    EXPECT_EQ(io.lastChar, 8);
}

TEST_F(WindowTest, ButtonsWheelAndMoves)
{
    HostWindowMessage down = Message(HostMessageType::MouseDown);
    down.button = 2;
    down.x = 30;
    down.y = 40;
    Window_DispatchMessage(down);
    const IO_MessageCopy& io = IO_State().message;
    // Buttons are numbered from 1 in messages and in mouseButton, but from 0 in the arrays, so
    // button 2 is at index 1.
    EXPECT_EQ(io.buttonDown[1], 1);
    EXPECT_EQ(io.mouseButton, 2);
    HostWindowMessage up = down;
    up.type = HostMessageType::MouseUp;
    Window_DispatchMessage(up);
    EXPECT_EQ(io.buttonReleased[1], 1);
    EXPECT_EQ(io.mouseButton, 0);

    // Button numbers outside 1..5 are dropped.
    down.button = 6;
    Window_DispatchMessage(down);
    EXPECT_EQ(io.mouseButton, 0);

    HostWindowMessage wheel = Message(HostMessageType::Wheel);
    // One notch is 120, so -240 gives a delta of -2. wheelDown is still 1: it marks the direction
    // and does not count notches.
    wheel.wheel = -240;
    Window_DispatchMessage(wheel);
    EXPECT_EQ(io.wheelDown, 1);
    EXPECT_EQ(io.wheelUp, 0);
    EXPECT_FLOAT_EQ(io.wheelDeltaY, -2.0f);
    // Half a notch, 60 / 120 = 0.5, is enough to set wheelUp.
    wheel.wheel = 60;
    Window_DispatchMessage(wheel);
    EXPECT_EQ(io.wheelUp, 1);
    EXPECT_FLOAT_EQ(io.wheelDeltaY, 0.5f) << "the last wheel message decides the delta";

    HostWindowMessage move = Message(HostMessageType::MouseMove);
    // Positions outside the window are passed on without clamping, on both axes.
    move.x = -3;
    move.y = 900;
    Window_DispatchMessage(move);
    EXPECT_EQ(io.mouseX, -3);
    IO_Update();
    EXPECT_EQ(Window_GetMouseX(), -3);
    EXPECT_EQ(Window_GetMouseY(), 900);
}

TEST_F(WindowTest, FocusChangesResetTheKeyboardAndMouse)
{
    ASSERT_TRUE(Window_CreateMain("g", 100, 100, false));
    Window_DispatchMessage(Key(HostMessageType::KeyDown, 'A'));
    HostWindowMessage down = Message(HostMessageType::MouseDown);
    down.button = 1;
    Window_DispatchMessage(down);
    // No key or button release is sent before this, so the loss of focus alone has to clear what
    // was held. Otherwise a release that goes to another window would leave the key stuck.
    Window_DispatchMessage(Message(HostMessageType::FocusLost));
    EXPECT_FALSE(Window_HasFocus());
    const IO_MessageCopy& io = IO_State().message;
    EXPECT_EQ(io.keys.down[int{'A'}], 0);
    EXPECT_EQ(io.buttonDown[0], 0);
    Window_DispatchMessage(Message(HostMessageType::FocusGained));
    EXPECT_TRUE(Window_HasFocus());
}

TEST_F(WindowTest, PointersFillTheTouchTable)
{
    Window_DispatchMessage(Pointer(HostMessageType::PointerDown, 11, 5, 6));
    Window_DispatchMessage(Pointer(HostMessageType::PointerDown, 12, 7, 8));
    EXPECT_EQ(g_TouchSlots[0].pointerId, 11);
    // A new contact is stored as 3 beside the active bit, and the first update turns it into 2.
    EXPECT_EQ(g_TouchSlots[0].state, TouchSlot_Active | 3);
    EXPECT_EQ(g_TouchSlots[1].pointerId, 12);
    const IO_InputState& io = IO_State();
    // The input state is indexed by touch slot and not by pointer id: pointer 12 sits in slot 1.
    EXPECT_EQ(io.contact[1], 1u);
    EXPECT_EQ(io.step.x[1], 7);

    Window_DispatchMessage(Pointer(HostMessageType::PointerUpdate, 12, 70, 80));
    EXPECT_EQ(g_TouchSlots[1].state, TouchSlot_Active | 2);
    EXPECT_EQ(g_TouchSlots[1].x, 70);
    EXPECT_EQ(Window_GetDeviceMouseX(1), 70);

    Window_DispatchMessage(Pointer(HostMessageType::PointerUp, 11, 9, 9));
    EXPECT_EQ(g_TouchSlots[0].state, 0);
    // Both the state and the id are cleared, so a later message for pointer 11 finds no slot.
    EXPECT_EQ(g_TouchSlots[0].pointerId, -1);
    EXPECT_EQ(io.contact[0], 0u);

    // A freed slot is taken again first; unknown pointers change nothing.
    Window_DispatchMessage(Pointer(HostMessageType::PointerDown, 13, 1, 1));
    EXPECT_EQ(g_TouchSlots[0].pointerId, 13);
    Window_DispatchMessage(Pointer(HostMessageType::PointerUpdate, 99, 1, 1));
    Window_DispatchMessage(Pointer(HostMessageType::PointerUp, 99, 1, 1));
    EXPECT_EQ(g_TouchSlots[1].pointerId, 12);

    // With all 128 slots active a new pointer is dropped.
    for (int64_t id = 100; id < 300; ++id) Window_DispatchMessage(Pointer(HostMessageType::PointerDown, id, 0, 0));
    // Slots 0 and 1 are held by pointers 13 and 12, so id 100 lands in slot 2 and slot n holds id
    // 98 + n. The last slot, 127, gets 225 = 100 + 128 - 3, and the ids from 226 on are dropped.
    EXPECT_EQ(g_TouchSlots[TouchSlot_Count - 1].pointerId, 100 + TouchSlot_Count - 3);
}

TEST_F(WindowTest, DeviceChangesRescanControllers)
{
    Window_DispatchMessage(Message(HostMessageType::DeviceChange));
    EXPECT_EQ(IO_DeviceRescanCount(), 1);
    // Switching DirectInput off does not stop the rescan; the count still goes up.
    DirectInput_SetDisabled(true);
    Window_DispatchMessage(Message(HostMessageType::DeviceChange));
    EXPECT_EQ(IO_DeviceRescanCount(), 2);
}

TEST_F(WindowTest, CloseAndQuitEndTheGame)
{
    ::testing::internal::CaptureStdout();
    Window_DispatchMessage(Message(HostMessageType::Close));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(NewRoomCode.load(), NewRoomCode_EndGame);
    // Close ends the game through the room code alone; only Quit also marks the message loop as
    // finished.
    EXPECT_FALSE(ProcessMessages_QuitReceived());

    // Reset so that the check after Quit cannot pass on the value left by Close.
    NewRoomCode.store(-1);
    Window_DispatchMessage(Message(HostMessageType::Quit));
    EXPECT_EQ(NewRoomCode.load(), NewRoomCode_EndGame);
    EXPECT_TRUE(ProcessMessages_QuitReceived());
}

TEST_F(WindowTest, PostedMessagesRunOnTheMainThreadOnly)
{
    // The join comes before the first check, so the message is certain to be in the queue and the
    // other thread's pump is over. The key must still be up then, and go down only with the pump
    // on this thread.
    std::thread([] {
        Window_PostMessage(Key(HostMessageType::KeyDown, 'Q'));
        ProcessMessages(); // not the main thread: does nothing
    }).join();
    EXPECT_EQ(IO_State().message.keys.down[int{'Q'}], 0);
    ProcessMessages();
    EXPECT_EQ(IO_State().message.keys.down[int{'Q'}], 1);
}

// Kept outside the test because the hook's lambda captures nothing.
std::string Logged;

TEST_F(WindowTest, SystemPauseShowsForOneFrame)
{
    Logged.clear();
    ConsoleOutputHook = [](const char* text) { Logged += text; };
    ::testing::internal::CaptureStdout();
    // With no pause pending, an update changes nothing and logs nothing, as the exact text
    // compared at the end confirms.
    OS_UpdatePauseState();
    EXPECT_FALSE(OS_IsPaused());
    Window_DispatchMessage(Message(HostMessageType::Pause));
    EXPECT_FALSE(OS_IsPaused()) << "registered for the next frame";
    OS_UpdatePauseState();
    EXPECT_TRUE(OS_IsPaused());
    // The pause lasts from one update to the next: this one takes it back and logs the second
    // line.
    OS_UpdatePauseState();
    EXPECT_FALSE(OS_IsPaused());
    ::testing::internal::GetCapturedStdout();
    ConsoleOutputHook = nullptr;
    EXPECT_EQ(Logged, "Pause event has been registered for this frame\nPause event has been unregistered\n");
}

// ---- the whole road from an SDL event, with SDL's offscreen driver -------------------

class WindowOffscreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // SDL picks its video driver when video starts, so the variable must be set before the
        // host system is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        host_ = HostWindow_CreateSystem(false, &error);
        ASSERT_NE(host_, nullptr) << error;
        Window_SetHostSystem(host_.get());
    }
    // The base fixture goes first, while the host system still exists, because the window module
    // holds only a plain pointer to it. Freeing host_ earlier would leave that pointer dangling.
    void TearDown() override
    {
        WindowTest::TearDown();
        host_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    std::unique_ptr<HostWindowSystem> host_;
};

TEST_F(WindowOffscreenTest, SdlEventsArriveAsInputThroughProcessMessages)
{
    ASSERT_TRUE(Window_CreateMain("Offscreen", 320, 240, false));
    ASSERT_NE(Window_GetHandle(), nullptr);
    EXPECT_EQ(Window_GetWidth(), 320);
    EXPECT_EQ(Window_GetHeight(), 240);
    // Handles the events that creating the window produced, so they do not mix with the ones
    // pushed below.
    ProcessMessages();

    const Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(Window_GetHandle()));
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.scancode = SDL_SCANCODE_RCTRL;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    // Four UTF-8 bytes for U+1F600. They must come out as two units: 0x1F600 - 0x10000 = 0xF600,
    // whose upper ten bits give 0xD83D and lower ten 0xDE00.
    SDL_strlcpy(text.text.text, "\xF0\x9F\x98\x80", sizeof(text.text.text));
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    ProcessMessages();

    const IO_KeyboardCopy& io = IO_State().message.keys;
    // One press of the right Ctrl key sets both the general code 17 and the right-hand code 163,
    // and leaves the left-hand 162 up.
    EXPECT_EQ(io.down[17], 1);
    EXPECT_EQ(io.down[163], 1);
    EXPECT_EQ(io.down[162], 0);
    ASSERT_EQ(IO_State().textLength, 2);
    EXPECT_EQ(io.text[0], 0xD83D);
    EXPECT_EQ(io.text[1], 0xDE00);

    Window_SetCaption("Caption \xC3\xA9");
    EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(Window_GetHandle())), "Caption \xC3\xA9");
}

} // namespace
