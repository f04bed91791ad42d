/*
 * Keeps what the window's message handlers report (keys, buttons, typed text, wheel, pointer
 * positions and contacts) in one State, which IO_GetMessageState hands out read-only. Down flags
 * follow the latest press or release, while released and wheel flags stay set until a clear or
 * reset, since nothing here ends them by frame. Keys, buttons and devices outside their ranges are
 * ignored. Calls of Joystick_Detect are only counted.
 */
#include "engine/Files/IO/IO_WindowInput.h"

#include <cstring>

// LEAST STAND-IN until the input subsystem lands (see the header).

TouchSlot g_TouchSlots[TouchSlot_Count];

namespace {

IO_MessageState State;
bool NoDirectInput = false;
int32_t Rescans = 0;

// A zero-filled slot would name pointer 0, the mouse, so static initialisation gives each slot the
// id -1.
struct TouchTableInit {
    TouchTableInit()
    {
        for (TouchSlot& slot : g_TouchSlots) slot = TouchSlot{0, 0, 0, 0, -1};
    }
} const TouchTableInitialiser;

bool ValidKey(int32_t key) { return key >= 0 && key <= 255; }
bool ValidButton(int32_t button) { return button >= 1 && button <= 5; }

} // namespace

void IO_OnKeyDown(int32_t key, uint32_t, bool repeat)
{
    if (!ValidKey(key)) return;
    State.key = key;
    State.lastKey = key;
    // Only a change from up to down counts as a press; auto-repeat or a second down without an up
    // does not.
    if (State.down[key] != 1 && !repeat) State.pressed[key] = 1;
    State.down[key] = 1;
}

void IO_OnKeyUp(int32_t key, uint32_t)
{
    if (!ValidKey(key)) return;
    // Only the current key's own release clears it: with A, then B held, letting go of A leaves B
    // current.
    if (State.key == key) State.key = 0;
    if (State.down[key] != 0) {
        State.down[key] = 0;
        State.released[key] = 1;
    }
}

void IO_OnChar(uint32_t unit)
{
    State.lastChar = static_cast<int32_t>(unit);
    // Tested before the append, so at most 1022 units are held below and the terminator lands at
    // index 1023 at the latest.
    if (State.textLength >= 1023) {
        State.text[0] = State.text[State.textLength - 1];
        State.textLength = 1;
    }
    if (unit == 8) {
        if (State.textLength > 0) --State.textLength;
    } else if (unit >= 32) {
        State.text[State.textLength++] = static_cast<char16_t>(unit);
    }
    State.text[State.textLength] = 0;
}

void IO_OnMouseDown(int32_t button, int32_t x, int32_t y)
{
    if (!ValidButton(button)) return;
    State.mouseLastButton = button;
    State.mouseButton = button;
    if (State.buttonDown[button - 1] == 0) State.buttonPressed[button - 1] = 1;
    State.buttonDown[button - 1] = 1;
    State.mouseX = x;
    State.mouseY = y;
}

void IO_OnMouseUp(int32_t button, int32_t x, int32_t y)
{
    if (!ValidButton(button)) return;
    State.mouseButton = 0;
    State.buttonDown[button - 1] = 0;
    // Withdraws a press still marked, so a quick click leaves only the released flag.
    State.buttonPressed[button - 1] = 0;
    State.buttonReleased[button - 1] = 1;
    State.mouseX = x;
    State.mouseY = y;
}

void IO_OnWheelUp(bool* handled)
{
    State.wheelUp = 1;
    if (handled != nullptr) *handled = true;
}

void IO_OnWheelDown(bool* handled)
{
    State.wheelDown = 1;
    if (handled != nullptr) *handled = true;
}

void IO_SetMessageMousePosition(int32_t x, int32_t y)
{
    State.mouseX = x;
    State.mouseY = y;
    // The mouse is also pointer device 0, so both places move together.
    State.deviceX[0] = x;
    State.deviceY[0] = y;
}

void IO_SetMessageWheelDelta(float horizontal, float vertical)
{
    State.wheelDeltaX = horizontal;
    State.wheelDeltaY = vertical;
}

void IO_ResetKeyboard()
{
    std::memset(State.down, 0, sizeof(State.down));
    std::memset(State.pressed, 0, sizeof(State.pressed));
    std::memset(State.released, 0, sizeof(State.released));
    State.key = 0;
    State.lastKey = 0;
    State.lastChar = 0;
}

void IO_ClearDevice(int32_t device)
{
    if (device < 0 || device >= 10) return;
    State.contact[device] = 0;
    // Buttons and wheel are kept for device 0 alone; the others have only a contact word to clear.
    if (device != 0) return;
    State.mouseButton = 0;
    State.mouseLastButton = 0;
    std::memset(State.buttonDown, 0, sizeof(State.buttonDown));
    std::memset(State.buttonPressed, 0, sizeof(State.buttonPressed));
    std::memset(State.buttonReleased, 0, sizeof(State.buttonReleased));
    State.wheelUp = 0;
    State.wheelDown = 0;
}

void IO_SetDevicePointer(int32_t device, int32_t x, int32_t y, uint32_t contact)
{
    if (device < 0 || device >= 10) return;
    State.deviceX[device] = x;
    State.deviceY[device] = y;
    State.contact[device] = contact;
}

const IO_MessageState& IO_GetMessageState() { return State; }

// NoDirectInput lies outside State and keeps its setting.
void IO_ResetMessageState()
{
    std::memset(&State, 0, sizeof(State));
    for (TouchSlot& slot : g_TouchSlots) slot = TouchSlot{0, 0, 0, 0, -1};
    Rescans = 0;
}

// Each device change starts with this call; counting it counts the rescans.
void Joystick_Detect() { ++Rescans; }
void XInput_DetectPads() {}
void DirectInput_Rescan() {}
void DirectInput_CreatePadObjects() {}

bool DirectInput_IsDisabled() { return NoDirectInput; }
void DirectInput_SetDisabled(bool disabled) { NoDirectInput = disabled; }

int32_t IO_DeviceRescanCount() { return Rescans; }
