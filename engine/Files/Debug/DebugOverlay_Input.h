#pragma once
// What the input subsystem asks of the debug overlay: whether it takes the
// keyboard or lies under the mouse (the game's own input events then stop),
// and the typed characters its text fields receive while it is shown.
//
// LEAST FORM: the overlay is not built yet; it never shows, takes no input
// and draws nothing. Main thread only.

#include <cstdint>

bool DebugOverlay_IsShown();
bool DebugOverlay_WantsKeyboard();
bool DebugOverlay_WantsMouse();
void DebugOverlay_AddInputChar(uint32_t unit);

// Drawing in window pixels (an orthographic projection over the window):
// saves the render states and sets them up, then restores them.
void DebugDraw_BeginWindowPass();
void DebugDraw_EndWindowPass();
