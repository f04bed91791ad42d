#pragma once
// What the two pad back-ends and the gamepad built-ins share: the
// controller back-end (slots 0-3) runs start-up, the frame's poll and
// shutdown, and calls the joystick back-end (slots 4-11) from each.
// Main thread only.

#include <cstdint>

class CGamepadDevice;

// ---- controllers (slots 0-3) -------------------------------------------------------

// Whether the controller family started (the gamepad built-ins' "supported").
bool XInput_IsAvailable();
// Without controllers: "!!!!! %s not found. Gamepad support disabled",
// once per process, to the error output.
void XInput_ReportMissing();
// Sizes the table to 4 + n, makes the four controller pads, hands slots 4
// onwards to the joystick back-end and, when controllers are read at all,
// detects them once.
void Gamepad_CreateXInputPads(int32_t directInputPads);
// The game data's usage mask lets controllers be read, and they started.
bool XInput_GateOpen();

// ---- joysticks (slots 4-11) ---------------------------------------------------------

// Lists and sets up the attached joysticks, then makes the controller pads;
// the number of usable joysticks, or -1 when there is no joystick family.
int32_t DirectInput_Init();
// Gives each listed joystick (at most n) a pad and its mapping, then puts
// the eight pads in slots first .. first + n - 1.
void DirectInput_AssignPads(int32_t first, int32_t n);
// The frame's read of every joystick.
void DirectInput_Poll();
// Lets go of every joystick.
void DirectInput_Shutdown();
// The eight joystick pads, whether or not they are in the table (shutdown
// deletes them with the table's). Empties the list.
void DirectInput_TakePadObjects(CGamepadDevice* out[8]);

// ---- legacy joystick events ------------------------------------------------------------

// Forgets whether the joystick events are in use and the joysticks found
// (tests; the answer is otherwise kept for the process).
void Joystick_Reset();
