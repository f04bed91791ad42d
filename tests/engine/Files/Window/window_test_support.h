#pragma once
// A clean window module for every test: no host window system unless the
// test installs one, no window, the input stand-in's state cleared, this
// thread the main one.

#include <gtest/gtest.h>

#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Messages.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/support/InputTestSupport.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        RunnerState_MarkMainThread();
        Runner_SetHeadless(false);
        Window_DestroyMain();
        Window_SetHostSystem(nullptr);
        Window_ResetMouseState();
        ResetInputState();
        Dialog_Reset();
        Display_ResetCounter = 0;
        ProcessMessages_ClearQuit();
        NewRoomCode.store(-1);
    }

    static HostWindowMessage Message(HostMessageType type)
    {
        HostWindowMessage m;
        m.type = type;
        return m;
    }
};
