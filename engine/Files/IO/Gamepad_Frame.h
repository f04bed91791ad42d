#pragma once
// What start-up, the frame, the window and shutdown call of the gamepads.
// Main thread only.

#include <cstdint>

// Start-up (PrepareGame): starts the host's pad families, lists the
// joysticks and fills the pad table.
void Gamepad_Init();
// Reads every pad once a frame (inside IO_Update).
void Gamepad_Poll();
// Deletes every pad and lets go of the devices (inside IO_Shutdown).
void Gamepad_Shutdown();

// Device changes: the window pump calls these in this order.
void Joystick_Detect();
void XInput_DetectPads();
void DirectInput_Rescan();
// Called before the main window is created.
void DirectInput_CreatePadObjects();
// "-nodirectinput": the joystick back-end is left out and
// DirectInput_Rescan is not called on device changes.
bool DirectInput_IsDisabled();
void DirectInput_SetDisabled(bool disabled);
// How many device changes were handled (calls of Joystick_Detect).
int32_t IO_DeviceRescanCount();
// Forgets the count, the switch and the legacy joysticks (tests).
void Gamepad_ResetDetection();
