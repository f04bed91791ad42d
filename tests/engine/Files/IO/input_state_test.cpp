// The step copy that IO_Update derives from the window's messages: what a
// frame sees of keys, text, buttons, touches and the wheel.

#include <string>

#include "input_test_support.h"

namespace {

struct KeyFlags {
    bool down, pressed, released;
};

KeyFlags Flags(int32_t key) { return {IO_KeyDown(key), IO_KeyPressed(key), IO_KeyReleased(key)}; }

TEST_F(InputTest, KeyMessagesBetweenFramesGiveOneFrameOfFlags)
{
    struct Case {
        const char* what;
        void (*messages)();
        KeyFlags first;  // the frame after the messages
        KeyFlags second; // the frame after that, with no messages
    };
    const Case cases[] = {
        {"down and up between two frames", [] { KeyDown('A'), KeyUp('A'); }, {false, true, true}, {false, false, false}},
        {"held", [] { KeyDown('A'); }, {true, true, false}, {true, false, false}},
        {"auto-repeat sets nothing new",
         [] {
             KeyDown('A');
             Frame();
             KeyDown('A', true);
             KeyDown('A', true);
         },
         {true, false, false},
         {true, false, false}},
        {"released", [] {
             KeyDown('A');
             Frame();
             KeyUp('A');
         },
         {false, false, true}, {false, false, false}},
        {"a code the key map sends past 255 is dropped",
         [] {
             IO_SetKeyMap('A', 300);
             KeyDown('A');
         },
         {false, false, false}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.messages();
        Frame();
        const KeyFlags first = Flags('A');
        EXPECT_EQ(first.down, c.first.down);
        EXPECT_EQ(first.pressed, c.first.pressed);
        EXPECT_EQ(first.released, c.first.released);
        Frame();
        const KeyFlags second = Flags('A');
        EXPECT_EQ(second.down, c.second.down);
        EXPECT_EQ(second.pressed, c.second.pressed);
        EXPECT_EQ(second.released, c.second.released);
    }
}

TEST_F(InputTest, KeyboardKeyFallsBackToTheKeyHeldBefore)
{
    KeyDown('A');
    KeyDown('B');
    Frame();
    EXPECT_EQ(IO_GetKey(), 'B');
    KeyUp('B');
    Frame();
    EXPECT_EQ(IO_GetKey(), 'A');
    EXPECT_EQ(IO_GetLastKey(), 'B');
    KeyUp('A');
    Frame();
    EXPECT_EQ(IO_GetKey(), 0);
}

TEST_F(InputTest, TheKeyMapRenamesKeysBothWays)
{
    IO_SetKeyMap('W', 38);
    KeyDown('W');
    Frame();
    EXPECT_TRUE(IO_KeyDown(38));
    EXPECT_FALSE(IO_KeyDown('W'));
    EXPECT_EQ(IO_GetKey(), 38);
    KeyUp('W');
    Frame();
    EXPECT_TRUE(IO_KeyReleased(38));
    EXPECT_EQ(IO_GetKeyMap(-4), -4);
    EXPECT_EQ(IO_GetKeyMap(300), 300);
}

TEST_F(InputTest, SidedShiftsFollowTheSystemsKeyState)
{
    FakeKeyboard keyboard;
    IO_SetHostKeyboard(&keyboard);
    keyboard.held = {16, 160};
    KeyDown(16);
    Frame();
    EXPECT_TRUE(IO_KeyDown(160));
    EXPECT_TRUE(IO_KeyPressed(160));
    EXPECT_FALSE(IO_KeyDown(161));
    Frame();
    EXPECT_TRUE(IO_KeyDown(160));
    EXPECT_FALSE(IO_KeyPressed(160));

    // Right shift joins; left lifts.
    keyboard.held = {16, 161};
    Frame();
    EXPECT_TRUE(IO_KeyReleased(160));
    EXPECT_FALSE(IO_KeyDown(160));
    EXPECT_TRUE(IO_KeyPressed(161));

    // The window losing activation clears every key.
    IO_ResetKeyboard();
    IO_ClearDevice(0);
    keyboard.held.clear();
    Frame();
    EXPECT_FALSE(IO_KeyDown(16));
    EXPECT_FALSE(IO_KeyDown(161));
    IO_SetHostKeyboard(nullptr);
}

TEST_F(InputTest, TypedTextBackspaceAndTheLengthLimit)
{
    Type(8);
    Frame();
    EXPECT_STREQ(IO_GetInputString(), "");
    EXPECT_EQ(IO_GetLastChar(), 8);

    Type('h');
    Type('i');
    Type(9); // a control character only sets the last character
    Type(8);
    Frame();
    EXPECT_STREQ(IO_GetInputString(), "h");
    EXPECT_EQ(IO_GetLastChar(), 8);

    // With 1,023 characters held the next one starts over from the last.
    IO_SetInputString(nullptr);
    for (int i = 0; i < 1022; ++i) Type('a');
    Type('z');
    Frame();
    EXPECT_EQ(std::string(IO_GetInputString()).size(), 1023u);
    Type('!');
    Frame();
    EXPECT_STREQ(IO_GetInputString(), "z!");
}

TEST_F(InputTest, TheInputStringInUtf8)
{
    // A surrogate pair typed as two units reads as one character.
    for (uint32_t unit : {0x48u, 0xE9u, 0xD83Du, 0xDE00u}) Type(unit);
    Frame();
    EXPECT_STREQ(IO_GetInputString(), "H\xC3\xA9\xF0\x9F\x98\x80");

    // Setting takes at most 1,024 characters, into both copies.
    const std::string long_(1100, 'x');
    IO_SetInputString(long_.c_str());
    EXPECT_EQ(std::string(IO_GetInputString()), std::string(1024, 'x'));
    Frame();
    EXPECT_EQ(std::string(IO_GetInputString()).size(), 1024u) << "the message copy holds it too";
    IO_SetInputString("\xE2\x82\xAC" "5");
    Frame();
    EXPECT_STREQ(IO_GetInputString(), "\xE2\x82\xAC" "5");
    Type(8);
    Frame();
    EXPECT_STREQ(IO_GetInputString(), "\xE2\x82\xAC");
}

TEST_F(InputTest, SettersKeepTheirRanges)
{
    KeyDown('A');
    Frame();
    IO_SetKey(300);
    EXPECT_EQ(IO_GetKey(), 'A');
    IO_SetKey(-1);
    EXPECT_EQ(IO_GetKey(), 'A');
    IO_SetKey('C');
    EXPECT_EQ(IO_GetKey(), 'C');
    Frame();
    EXPECT_EQ(IO_GetKey(), 'A') << "the next step copies the message state over it";

    IO_SetMouseButton(0, 0);
    IO_SetMouseButton(0, 6);
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    IO_SetMouseButton(0, 3);
    EXPECT_EQ(IO_GetMouseButton(0), 3);
    IO_SetLastMouseButton(9, 2);
    EXPECT_EQ(IO_GetLastMouseButton(9), 2);
    IO_SetLastMouseButton(10, 2);
    EXPECT_EQ(IO_GetLastMouseButton(10), 0);

    IO_SetLastChar(0x1C3);
    EXPECT_EQ(IO_GetLastChar(), -61) << "the low 8 bits, signed";
    Frame();
    EXPECT_EQ(IO_GetLastChar(), -61) << "both copies";

    IO_SetLastKey(77);
    Frame();
    EXPECT_EQ(IO_GetLastKey(), 77);
    EXPECT_EQ(IO_GetKey(), 0) << "setting the last key drops keyboard_key";
}

TEST_F(InputTest, OutOfRangeQueriesAreFalse)
{
    for (int32_t key = 0; key < 256; ++key) KeyDown(key);
    for (int32_t b = 1; b <= 5; ++b) ButtonDown(b);
    Frame();
    for (int32_t key : {-1, 256, 100000}) {
        EXPECT_FALSE(IO_KeyDown(key));
        EXPECT_FALSE(IO_KeyPressed(key));
    }
    EXPECT_FALSE(IO_ButtonDown(0, 0));
    EXPECT_FALSE(IO_ButtonDown(6, 0));
    EXPECT_FALSE(IO_ButtonDown(1, -1));
    EXPECT_FALSE(IO_ButtonDown(1, 10));
    EXPECT_FALSE(IO_WheelUp(10));
    EXPECT_EQ(IO_GetWheelDeltaY(-1), 0.0f);
    IO_ClearKey(300);
    IO_ClearMouseButton(7, 0);
    IO_ClearDevice(12);
    EXPECT_TRUE(IO_KeyDown(255));
}

// ---- the mouse -------------------------------------------------------------------------

TEST_F(InputTest, AClickBetweenFramesShowsOnlyTheRelease)
{
    for (int32_t button : {1, 2}) {
        SCOPED_TRACE(button);
        Reset();
        ButtonDown(button, 5, 5);
        ButtonUp(button, 5, 5);
        Frame();
        EXPECT_FALSE(IO_ButtonPressed(button, 0));
        EXPECT_FALSE(IO_ButtonDown(button, 0));
        EXPECT_TRUE(IO_ButtonReleased(button, 0));
        Frame();
        EXPECT_FALSE(IO_ButtonReleased(button, 0));
    }
}

TEST_F(InputTest, AHeldButtonIsPressedOnceThenDownUntilReleased)
{
    MoveMouse(40, 50);
    ButtonDown(1, 40, 50);
    Frame();
    EXPECT_TRUE(IO_ButtonPressed(1, 0));
    EXPECT_TRUE(IO_ButtonDown(1, 0));
    EXPECT_EQ(IO_GetMouseButton(0), 1);
    EXPECT_EQ(Window_GetMouseX(), 40);
    EXPECT_EQ(Window_GetMouseY(), 50);
    EXPECT_EQ(g_TouchSlots[0].pointerId, 0) << "the mouse holds touch slot 0";
    Frame();
    EXPECT_FALSE(IO_ButtonPressed(1, 0));
    EXPECT_TRUE(IO_ButtonDown(1, 0));
    ButtonUp(1, 41, 50);
    Frame();
    EXPECT_TRUE(IO_ButtonReleased(1, 0));
    EXPECT_FALSE(IO_ButtonDown(1, 0));
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    EXPECT_EQ(IO_GetLastMouseButton(0), 1);
}

TEST_F(InputTest, ClearingAHeldButtonHidesItsRelease)
{
    ButtonDown(1);
    Frame();
    ASSERT_TRUE(IO_ButtonDown(1, 0));
    IO_ClearMouseButton(1, 0);
    EXPECT_FALSE(IO_ButtonDown(1, 0));
    Frame();
    EXPECT_FALSE(IO_ButtonReleased(1, 0));
    EXPECT_FALSE(IO_ButtonDown(1, 0)) << "up until pressed again";
}

TEST_F(InputTest, TouchContactsDriveButtonOneOfTheirDevice)
{
    IO_SetDevicePointer(3, 70, 80, 1);
    Frame();
    EXPECT_TRUE(IO_ButtonPressed(1, 3));
    EXPECT_TRUE(IO_ButtonDown(1, 3));
    EXPECT_EQ(Window_GetDeviceMouseX(3), 70);
    EXPECT_FALSE(IO_ButtonDown(1, 0));
    IO_SetDevicePointer(3, 72, 80, 0);
    Frame();
    EXPECT_TRUE(IO_ButtonReleased(1, 3));
    EXPECT_FALSE(IO_ButtonDown(1, 3));
}

TEST_F(InputTest, TheMouseTakesTheFirstFreeTouchSlotsDevice)
{
    // A touch already holds slot 0: the mouse button lands on device 1.
    g_TouchSlots[0] = TouchSlot{TouchSlot_Active | 3, 1, 1, 0, 9};
    MoveMouse(20, 30);
    ButtonDown(1, 20, 30);
    Frame();
    EXPECT_EQ(g_TouchSlots[1].pointerId, 0);
    EXPECT_EQ(g_TouchSlots[1].state, TouchSlot_Active | 2);
    EXPECT_TRUE(IO_ButtonPressed(1, 1));
    EXPECT_TRUE(IO_ButtonDown(1, 1));
    EXPECT_EQ(Window_GetDeviceMouseX(1), 20);
    EXPECT_FALSE(IO_ButtonDown(1, 0));
}

// A game started again in the same process finds no pointer of the last
// one: a mouse left in slot 1 would keep device 0 from following the cursor.
TEST_F(InputTest, StartingAgainForgetsTheLastGamesPointers)
{
    g_TouchSlots[0] = TouchSlot{TouchSlot_Active | 3, 1, 1, 0, 9};
    MoveMouse(20, 30);
    ButtonDown(1, 20, 30);
    Frame();
    ASSERT_EQ(g_TouchSlots[1].pointerId, 0) << "the mouse holds slot 1";
    g_TouchSlots[0] = TouchSlot{0, 0, 0, 0, -1};

    IO_Init();
    Frame();
    MoveMouse(40, 50);
    Frame();
    EXPECT_EQ(Window_GetDeviceMouseX(0), 40);
    EXPECT_EQ(Window_GetDeviceMouseY(0), 50);
    IO_Shutdown();
}

TEST_F(InputTest, TheWheelLastsOneFrame)
{
    bool handled = false;
    IO_SetMessageWheelDelta(0.0f, -2.0f);
    IO_OnWheelDown(&handled);
    EXPECT_TRUE(handled);
    Frame();
    EXPECT_TRUE(IO_WheelDown(0));
    EXPECT_FALSE(IO_WheelUp(0));
    EXPECT_EQ(IO_GetWheelDeltaY(0), -2.0f);
    Frame();
    EXPECT_FALSE(IO_WheelDown(0));
    EXPECT_EQ(IO_GetWheelDeltaY(0), 0.0f);
}

TEST_F(InputTest, TheLockedMouseReportsNoMovementForTenFrames)
{
    MoveMouse(5, 5);
    Frame();
    MoveMouse(25, 15);
    Frame();
    EXPECT_EQ(Window_GetMouseDeltaX(), 20);
    EXPECT_EQ(Window_GetMouseDeltaY(), 10);

    Window_SetMouseLocked(true);
    for (int frame = 0; frame < 10; ++frame) {
        MoveMouse(100 + frame, 100);
        Frame();
        EXPECT_EQ(Window_GetMouseDeltaX(), 0) << frame;
        EXPECT_EQ(Window_GetMouseDeltaY(), 0) << frame;
    }
    // Then the distance from the client area's centre.
    MoveMouse(Window_GetWidth() / 2 + 7, Window_GetHeight() / 2 - 3);
    Frame();
    EXPECT_EQ(Window_GetMouseDeltaX(), 7);
    EXPECT_EQ(Window_GetMouseDeltaY(), -3);
}

TEST_F(InputTest, ClearingForgetsKeysTextAndTheMouse)
{
    KeyDown('Q');
    Type('q');
    ButtonDown(2);
    Frame();
    IO_Clear();
    EXPECT_FALSE(IO_KeyDown('Q'));
    EXPECT_STREQ(IO_GetInputString(), "");
    EXPECT_EQ(IO_GetKey(), 0);
    EXPECT_FALSE(IO_ButtonDown(2, 0));
    Frame();
    EXPECT_FALSE(IO_KeyDown('Q')) << "the message copy was cleared too";
    EXPECT_FALSE(IO_ButtonDown(2, 0));

    // Resetting the keyboard keeps the text.
    KeyDown('Q');
    Type('r');
    Frame();
    IO_ResetKeyboard();
    Frame();
    EXPECT_FALSE(IO_KeyDown('Q'));
    EXPECT_STREQ(IO_GetInputString(), "r");
}

} // namespace
