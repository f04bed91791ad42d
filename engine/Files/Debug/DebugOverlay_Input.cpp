#include "engine/Files/Debug/DebugOverlay_Input.h"

// LEAST FORM until the debug overlay lands (see the header).

bool DebugOverlay_IsShown() { return false; }
bool DebugOverlay_WantsKeyboard() { return false; }
bool DebugOverlay_WantsMouse() { return false; }
void DebugOverlay_AddInputChar(uint32_t) {}
void DebugDraw_BeginWindowPass() {}
void DebugDraw_EndWindowPass() {}
