#pragma once
// Keyboard codes: SDL scancodes (physical key positions) to the Windows
// virtual-key codes that the engine's input tables are indexed by.
//
// The table follows the US layout's key positions, as the game's key
// bindings do; a key with no virtual-key code gives 0.

#include <cstdint>

// Virtual-key codes the translation needs by name.
constexpr int32_t VirtualKey_Backspace = 8;
constexpr int32_t VirtualKey_Tab = 9;
constexpr int32_t VirtualKey_Return = 13;
constexpr int32_t VirtualKey_Shift = 16;
constexpr int32_t VirtualKey_Control = 17;
constexpr int32_t VirtualKey_Alt = 18;
constexpr int32_t VirtualKey_Escape = 27;
constexpr int32_t VirtualKey_F4 = 115;
constexpr int32_t VirtualKey_LeftShift = 160;
constexpr int32_t VirtualKey_RightShift = 161;
constexpr int32_t VirtualKey_LeftControl = 162;
constexpr int32_t VirtualKey_RightControl = 163;
constexpr int32_t VirtualKey_LeftAlt = 164;
constexpr int32_t VirtualKey_RightAlt = 165;
// Codes that input methods send for keys they consume; never passed on.
constexpr int32_t VirtualKey_ProcessKey = 229;
constexpr int32_t VirtualKey_Oem242 = 242;

// The virtual-key code of a scancode; 0 for none (and for values outside
// the scancode range). For the control and alt keys this is the generic
// code (17, 18); HostKeys_SideVirtualKey gives the sided one.
int32_t HostKeys_ScancodeToVirtualKey(int32_t scancode);

// The sided code that follows the generic one for the control and alt keys
// (162/163, 164/165); 0 for every other scancode.
int32_t HostKeys_SideVirtualKey(int32_t scancode);

// A scancode that produces the virtual-key code (the left key for the
// generic shift, control and alt codes; the sided codes 160-165 give their
// own side); 0 for none.
int32_t HostKeys_VirtualKeyToScancode(int32_t virtualKey);

// The control character that a key types in addition to its key message
// (backspace 8, tab 9, return 13, escape 27; the keypad's enter 13), or 0.
// System text input does not deliver these, but the engine's typed text
// reacts to them.
char16_t HostKeys_ControlCharacter(int32_t scancode);
