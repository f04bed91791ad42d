#pragma once
// Input tests: a clean input and window state per test, a fake host
// keyboard, and the window messages a user's keys and buttons give.

#include <gtest/gtest.h>

#include <set>

#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Messages.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "host/input/KeyboardSystem.h"
#include "tests/support/InputTestSupport.h"

// The system's key state as a test sets it.
class FakeKeyboard final : public HostKeyboard {
public:
    std::set<int32_t> held;
    bool numLock = false;
    int32_t textInputStarts = 0;
    int32_t textInputStops = 0;
    int32_t positionX = -1;
    int32_t positionY = -1;

    uint16_t KeyState(int32_t key) const override
    {
        uint16_t state = held.count(key) != 0 ? HostKeyState_Held : 0;
        if (key == 144 && numLock) state |= HostKeyState_Toggled;
        return state;
    }
    bool KeyHeldNow(int32_t key) const override { return held.count(key) != 0; }
    void SetNumLock(bool on) override { numLock = on; }
    void StartTextInput() override { ++textInputStarts; }
    void StopTextInput() override { ++textInputStops; }
    void SetTextInputPosition(int32_t x, int32_t y) override
    {
        positionX = x;
        positionY = y;
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        RunnerState_MarkMainThread();
        GameOptions_Set(0);
        Window_DestroyMain();
        Window_SetHostSystem(nullptr);
        Window_ResetMouseState();
        ResetInputState();
        // The first frame after the start copies the step state back over the
        // messages; tests send theirs after it.
        Frame();
    }

    // A frame's input poll.
    static void Frame() { IO_Update(); }

    static void KeyDown(int32_t key, bool repeat = false) { IO_OnKeyDown(key, 0, repeat); }
    static void KeyUp(int32_t key) { IO_OnKeyUp(key, 0); }
    static void Type(uint32_t unit) { IO_OnChar(unit); }
    static void ButtonDown(int32_t button, int32_t x = 0, int32_t y = 0) { IO_OnMouseDown(button, x, y); }
    static void ButtonUp(int32_t button, int32_t x = 0, int32_t y = 0) { IO_OnMouseUp(button, x, y); }
    static void MoveMouse(int32_t x, int32_t y) { IO_SetMessageMousePosition(x, y); }
};
