#pragma once
// What the input subsystem asks of the debug overlay: whether it takes the
// keyboard or the mouse (the step's keyboard or mouse events are then not
// dispatched), the characters typed into it, and the bracket around drawing
// in window pixels that the virtual keys use. Main thread only.

#include <cstdint>

// True only while the overlay is initialised and shown and the UI library's
// last rendered frame asked for the keyboard (the mouse).
bool DebugOverlay_WantsKeyboard();
bool DebugOverlay_WantsMouse();
// One UTF-16 code unit typed; dropped before the overlay is initialised.
void DebugOverlay_OnChar(uint32_t unit);

// Drawing in window pixels with the screen-drawing texture bound: saves every
// state it changes and restores it at the end.
void ScreenDraw_Begin();
void ScreenDraw_End();
