#pragma once
// A clean input state for tests: both copies cleared, the touch table empty,
// the key map the identity, no host keyboard, no pad rescans counted, the
// input recorder at rest.

#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/IO/IO_InputRecorder.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/IO/InputState.h"

inline void ResetInputState()
{
    IO_Shutdown();
    IO_ResetRecorder();
    IO_State() = IO_InputState{};
    for (TouchSlot& slot : g_TouchSlots) slot = TouchSlot{0, 0, 0, 0, -1};
    IO_SetHostKeyboard(nullptr);
    Gamepad_ResetDetection();
    IO_Init();
}
