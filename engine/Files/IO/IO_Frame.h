#pragma once
// The input system's part in the frame, in room switches and at shutdown.
// Main thread only.

// The per-frame poll of every device (before the step): the step copy of
// the keyboard and mouse state, the mouse movement, the pads, the virtual
// keys, the input recorder and the command-line recording.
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
// Shutdown: pads, the command-line recording file, the virtual keys and the
// keys scripts still hold down.
void IO_Shutdown();
// Deletes every gesture recogniser and queued gesture event.
void Gesture_Shutdown();
