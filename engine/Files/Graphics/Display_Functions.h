#pragma once
// The display_* and window_* built-ins of the graphics group: display size,
// refresh rate and cursor, frame timing method and sleep margin, display
// reset, and the main window's size, position, caption, cursor, border,
// fullscreen and mouse. Main thread only.

#include "engine/Files/Code/Registry/Code_Function.h"

// The function of one of these built-ins, null for a name that is none.
TRoutine Display_FindBuiltin(const char* name);
