#pragma once
// The input handlers that the window's message pump calls, and the touch
// table it fills.
//
// LEAST STAND-IN: the input subsystem owns these names and their state
// (message side and step side, key map, playback). Until its issue lands
// they keep only the message side that the pump writes, so that the pump's
// translation can be seen; the input subsystem replaces this file.
//
// Main thread only.

#include <cstdint>

// ---- the touch table, filled from pointer messages ---------------------------

struct TouchSlot {
    int32_t state;     // bit 31 active; low value 3 went down, 2 moved, 0 up
    int32_t x;         // client pixels
    int32_t y;
    int32_t reserved;
    int32_t pointerId; // -1 none, 0 the mouse
};
constexpr int32_t TouchSlot_Count = 128;
constexpr int32_t TouchSlot_Active = INT32_MIN; // bit 31
extern TouchSlot g_TouchSlots[TouchSlot_Count];

// ---- window-message handlers ----------------------------------------------------

void IO_OnKeyDown(int32_t key, uint32_t modifiers, bool repeat);
void IO_OnKeyUp(int32_t key, uint32_t modifiers);
void IO_OnChar(uint32_t unit);
void IO_OnMouseDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseUp(int32_t button, int32_t x, int32_t y);
void IO_OnWheelUp(bool* handled);
void IO_OnWheelDown(bool* handled);
// The message-side mouse position (last mouse-move) and wheel deltas.
void IO_SetMessageMousePosition(int32_t x, int32_t y);
void IO_SetMessageWheelDelta(float horizontal, float vertical);
void IO_ResetKeyboard();
void IO_ClearDevice(int32_t device);
// Position and primary-contact word of pointer device 0..9 (touches).
void IO_SetDevicePointer(int32_t device, int32_t x, int32_t y, uint32_t contact);

// ---- what the handlers kept (message side) -------------------------------------

struct IO_MessageState {
    uint8_t down[256];
    uint8_t pressed[256];
    uint8_t released[256];
    int32_t key;
    int32_t lastKey;
    int32_t lastChar;
    char16_t text[1024];
    int32_t textLength;
    int32_t mouseButton;
    int32_t mouseLastButton;
    uint8_t buttonDown[5];
    uint8_t buttonPressed[5];
    uint8_t buttonReleased[5];
    uint8_t wheelUp;
    uint8_t wheelDown;
    float wheelDeltaX;
    float wheelDeltaY;
    int32_t mouseX;
    int32_t mouseY;
    int32_t deviceX[10];
    int32_t deviceY[10];
    uint32_t contact[10];
};
const IO_MessageState& IO_GetMessageState();
// Clears the kept state and the touch table.
void IO_ResetMessageState();

// ---- game-controller discovery after a device change ----------------------------

void Joystick_Detect();
void XInput_DetectPads();
void DirectInput_Rescan();
// Called before the main window is created.
void DirectInput_CreatePadObjects();
// "-nodirectinput": DirectInput_Rescan is not called on device changes.
bool DirectInput_IsDisabled();
void DirectInput_SetDisabled(bool disabled);
// How many device changes were handled (calls of Joystick_Detect).
int32_t IO_DeviceRescanCount();
