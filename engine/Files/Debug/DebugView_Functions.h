#pragma once
// The debug-view built-ins of the graphics group: ref_create and the dbg_*
// family, which check their arguments, make hidden variables for button
// callbacks and call the views' builders and list operations.
// Main thread only.

#include "engine/Files/Code/Registry/Code_Function.h"

// The function of one of these built-ins, null for a name that is none.
TRoutine DebugView_FindBuiltin(const char* name);

// The counter that numbers the buttons' hidden callback variables back to 0
// (tests).
void DebugView_ResetCallbackCounter();
