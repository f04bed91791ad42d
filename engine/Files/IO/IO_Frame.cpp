#include "engine/Files/IO/IO_Frame.h"

void IO_Update() {}
void IO_SnapshotTouchSlots() {}
void IO_DispatchKeyboardEvents() {}
void Joystick_PerformEvents() {}
void IO_DispatchMouseEvents() {}
void IO_DrawVirtualKeys() {}
void IO_DeleteAllVirtualKeys() {}
void Gamepad_PostDiscoveredEvents() {}
void IO_Shutdown() {}
void Gesture_Shutdown() {}
