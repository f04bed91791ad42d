#include "engine/Files/IO/IO_Frame.h"

// The event stages join the object events with the instance system's
// dispatcher; until then no keyboard or mouse event is raised and no gesture
// is recognised.
void IO_DispatchKeyboardEvents() {}
void IO_DispatchMouseEvents() {}
void Gesture_Shutdown() {}
