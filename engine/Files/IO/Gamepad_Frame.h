#pragma once
// What the keyboard, mouse and window code call of the gamepads.
//
// LEAST FORM: the gamepad subsystem owns these; until it lands there are no
// pads to poll, discover or announce, and a device change is only counted.
// Main thread only.

#include <cstdint>

// Reads every pad once a frame (inside IO_Update).
void Gamepad_Poll();
// Shutdown of the pads (inside IO_Shutdown).
void Gamepad_Shutdown();

// Device changes: the window pump calls these in this order.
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
// Forgets the count and the switch (tests).
void Gamepad_ResetDetection();
