#pragma once
// The input system's part in the frame, in room switches and at shutdown.
// No input device keeps per-frame state yet: the poll reads nothing, no
// keyboard, mouse or joystick event is raised and there are no virtual keys.
// Main thread only.

// The per-frame poll of every device (before the step).
void IO_Update();
// Copies the touch slots into the virtual keys' snapshot (start of a frame).
void IO_SnapshotTouchSlots();
// Keyboard, joystick and mouse events of the step, in that order.
void IO_DispatchKeyboardEvents();
void Joystick_PerformEvents();
void IO_DispatchMouseEvents();
// Draws the virtual keys after the frame.
void IO_DrawVirtualKeys();
// Room end: the room's virtual keys go.
void IO_DeleteAllVirtualKeys();
// After a restart: the pads already connected are announced again.
void Gamepad_PostDiscoveredEvents();
// Shutdown.
void IO_Shutdown();
void Gesture_Shutdown();
