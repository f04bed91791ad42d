#pragma once
// The overlay's keys: the engine's Windows virtual-key codes and gamepad
// inputs translated to the overlay's own named keys, the names the UI library
// gives its keys. DebugOverlay_Input86.cpp hands them to the library.

#include <cstdint>

enum OverlayKey : int32_t {
    OverlayKey_None = 0,
    OverlayKey_Tab,
    OverlayKey_LeftArrow,
    OverlayKey_RightArrow,
    OverlayKey_UpArrow,
    OverlayKey_DownArrow,
    OverlayKey_PageUp,
    OverlayKey_PageDown,
    OverlayKey_Home,
    OverlayKey_End,
    OverlayKey_Insert,
    OverlayKey_Delete,
    OverlayKey_Backspace,
    OverlayKey_Space,
    OverlayKey_Enter,
    OverlayKey_Escape,
    OverlayKey_Pause,
    OverlayKey_PrintScreen,
    OverlayKey_LeftCtrl,
    OverlayKey_LeftShift,
    OverlayKey_LeftAlt,
    OverlayKey_LeftSuper,
    OverlayKey_RightCtrl,
    OverlayKey_RightShift,
    OverlayKey_RightAlt,
    OverlayKey_RightSuper,
    OverlayKey_0, // ... OverlayKey_0 + 9
    OverlayKey_A = OverlayKey_0 + 10, // ... OverlayKey_A + 25
    OverlayKey_F1 = OverlayKey_A + 26, // ... OverlayKey_F1 + 11
    OverlayKey_Apostrophe = OverlayKey_F1 + 12,
    OverlayKey_Comma,
    OverlayKey_Minus,
    OverlayKey_Period,
    OverlayKey_Slash,
    OverlayKey_Semicolon,
    OverlayKey_Equal,
    OverlayKey_LeftBracket,
    OverlayKey_Backslash,
    OverlayKey_RightBracket,
    OverlayKey_GraveAccent,
    OverlayKey_Keypad0, // ... OverlayKey_Keypad0 + 9
    OverlayKey_KeypadDecimal = OverlayKey_Keypad0 + 10,
    OverlayKey_KeypadDivide,
    OverlayKey_KeypadMultiply,
    OverlayKey_KeypadSubtract,
    OverlayKey_KeypadAdd,
    OverlayKey_GamepadStart,
    OverlayKey_GamepadBack,
    OverlayKey_GamepadFaceLeft,
    OverlayKey_GamepadFaceRight,
    OverlayKey_GamepadFaceUp,
    OverlayKey_GamepadFaceDown,
    OverlayKey_GamepadDpadLeft,
    OverlayKey_GamepadDpadRight,
    OverlayKey_GamepadDpadUp,
    OverlayKey_GamepadDpadDown,
    OverlayKey_GamepadL1,
    OverlayKey_GamepadR1,
    OverlayKey_GamepadL2,
    OverlayKey_GamepadR2,
    OverlayKey_GamepadL3,
    OverlayKey_GamepadR3,
    OverlayKey_GamepadLStickLeft,
    OverlayKey_GamepadLStickRight,
    OverlayKey_GamepadLStickUp,
    OverlayKey_GamepadLStickDown,
    OverlayKey_GamepadRStickLeft,
    OverlayKey_GamepadRStickRight,
    OverlayKey_GamepadRStickUp,
    OverlayKey_GamepadRStickDown,
    OverlayKey_Count
};

// The overlay key of a Windows virtual-key code; OverlayKey_None for codes
// the overlay does not use (the generic Shift, Ctrl and Alt among them).
OverlayKey DebugOverlay_MapVirtualKey(uint32_t virtualKey);

// One row of the gamepad table: a button, or one direction of a stick axis.
struct OverlayPadInput {
    OverlayKey key;
    int32_t constant; // the script constant of the button or axis (32769 ...)
    int32_t direction; // 0 button; -1 / +1 the axis below / above 0
};
const OverlayPadInput* DebugOverlay_PadTable(int32_t* count);

// Stick values from -0.1 to 0.1 count as 0.
constexpr float DebugOverlay_StickDeadZone = 0.1f;

// What one frame's input gives the overlay, in the overlay's display units.
struct OverlayInputFrame {
    float displayWidth, displayHeight;
    float deltaTime; // seconds
    float mouseX, mouseY;
    bool mouseDown[3];
    float wheelX, wheelY;
    bool ctrl, shift, alt, super; // as last sent
    bool modifiersSent;           // some key was down this frame
    bool keys[OverlayKey_Count];  // down this frame
    bool hasGamepad;
};

class CGamepadDevice;
// The pad that drives the overlay: the first connected one at the chosen
// slot (any slot for -1); null when none qualifies.
CGamepadDevice* DebugOverlay_ChoosePad(int32_t gamepadIndex, int32_t* slot);
// The pad's buttons and stick directions into the frame's gamepad keys.
void DebugOverlay_ReadPad(OverlayInputFrame* frame, CGamepadDevice* pad, int32_t slot);

// Reads the engine's window size, clock, mouse, keyboard and pads into a frame.
void DebugOverlay_ReadInput(OverlayInputFrame* frame, float scale, bool gamepadNavigation, int32_t gamepadIndex);
