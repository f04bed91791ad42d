#pragma once
// Keyboard, mouse and touch state for one frame.
//
// The window's message pump calls the handlers below between frames; they
// write the message copy of the state. Once a frame, before the step,
// IO_Update (IO_Frame.h) derives the step copy from it, so that a pressed or
// released flag holds for exactly one frame and a key that goes down and up
// between two frames is still seen. Built-ins, events, gestures and virtual
// keys read the step copy through the queries here.
//
// Keys are Windows virtual-key codes 0..255 (after the key map); buttons
// 1..5 (left, right, middle, extra 1, extra 2); pointer devices 0..9, 0 the
// mouse, touches on the device of their touch slot. Out-of-range arguments
// give false or 0 and change nothing.
//
// Main thread only; no lock is taken.

#include <cstdint>

// ---- start ----------------------------------------------------------------------------

// Clears everything, sets the identity key map, opens the command-line
// recording or playback file and makes the virtual-key table.
void IO_Init();
// Reads nothing from the options file; kept as the loader's hook.
void IO_ReadOptions(const char* optionsFile);
// The part of IO_Update that turns the message copy into the step copy.
void IO_StartStep();

// ---- window-message handlers --------------------------------------------------------------

// modifiers: shift 1, alt 2, control 4 (not used).
void IO_OnKeyDown(int32_t key, uint32_t modifiers, bool repeat);
void IO_OnKeyUp(int32_t key, uint32_t modifiers);
// One UTF-16 code unit of typed text; 8 is backspace.
void IO_OnChar(uint32_t unit);
void IO_OnMouseDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseUp(int32_t button, int32_t x, int32_t y);
void IO_OnWheelUp(bool* handled);
void IO_OnWheelDown(bool* handled);
// The last mouse-move position (client pixels).
void IO_SetMessageMousePosition(int32_t x, int32_t y);
// The wheel deltas of the latest wheel message, in notches.
void IO_SetMessageWheelDelta(float horizontal, float vertical);
// A touch slot 0..9 moved: the step position of its device and the
// device's contact word (1 down, 0 up).
void IO_SetDevicePointer(int32_t device, int32_t x, int32_t y, uint32_t contact);

// ---- queries and setters of the step copy -----------------------------------------------

bool IO_KeyDown(int32_t key);
bool IO_KeyPressed(int32_t key);
bool IO_KeyReleased(int32_t key);
bool IO_ButtonDown(int32_t button, int32_t device);
bool IO_ButtonPressed(int32_t button, int32_t device);
bool IO_ButtonReleased(int32_t button, int32_t device);
bool IO_WheelUp(int32_t device);
bool IO_WheelDown(int32_t device);
float IO_GetWheelDeltaX(int32_t device);
float IO_GetWheelDeltaY(int32_t device);

// keyboard_key; a value outside 0..255 keeps the old key. The setters of
// this block change the step copy only, unless said otherwise.
int32_t IO_GetKey();
void IO_SetKey(int32_t value);
// keyboard_lastkey; the setter writes both copies and clears the message
// copy's keyboard_key.
int32_t IO_GetLastKey();
void IO_SetLastKey(int32_t value);
// keyboard_lastchar; the setter keeps the low 8 bits as a signed value and
// writes both copies.
int32_t IO_GetLastChar();
void IO_SetLastChar(int32_t value);
// mouse_button and mouse_lastbutton of a device; the setters ignore values
// outside 1..5.
int32_t IO_GetMouseButton(int32_t device);
void IO_SetMouseButton(int32_t device, int32_t value);
int32_t IO_GetLastMouseButton(int32_t device);
void IO_SetLastMouseButton(int32_t device, int32_t value);
// A key outside 0..255 maps to itself; the setter ignores it.
int32_t IO_GetKeyMap(int32_t key);
void IO_SetKeyMap(int32_t key, int32_t code);
// Every map entry back to itself.
void IO_ResetKeyMap();
// keyboard_string as UTF-8, in a buffer of this module that stays valid
// until the next call.
const char* IO_GetInputString();
// At most 1,024 code points of a UTF-8 text (null: empty) into both copies.
void IO_SetInputString(const char* utf8);

// A pointer device's step position (client pixels); 0 outside 0..9.
int32_t IO_GetDeviceX(int32_t device);
int32_t IO_GetDeviceY(int32_t device);

// The button checks of the mouse built-ins: button 0 is true when none of
// buttons 1..5 has the state, -1 when any has it, 1..5 that button; any
// other value is false.
bool IO_CheckButton(int32_t button, int32_t device);
bool IO_CheckButtonPressed(int32_t button, int32_t device);
bool IO_CheckButtonReleased(int32_t button, int32_t device);

// ---- clearing --------------------------------------------------------------------------

// The text, the last key, key and character, the forced any-key flags, every
// key in both copies, and device 0's buttons, contact word and wheel.
void IO_Clear();
// IO_Clear's keyboard part, keeping the text.
void IO_ResetKeyboard();
// A device's buttons, contact word and wheel (device 0 in both copies).
void IO_ClearDevice(int32_t device);
// A key's down, pressed and released bytes in both copies.
void IO_ClearKey(int32_t key);
// A button's step bytes (device 0: both copies); the device's next step
// reports no release of it.
void IO_ClearMouseButton(int32_t button, int32_t device);

// ---- the touch table --------------------------------------------------------------------

// One pointer of the window's pointer messages.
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
