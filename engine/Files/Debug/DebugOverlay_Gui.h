#pragma once
// The overlay's drawing with the UI library, as the overlay's frame runs it:
// set-up and the library's frame start at a frame start, and the menu bar and
// the windows at the end of a shown frame. Main thread only.

struct ImDrawData;

// First call: initialises the library and makes the windows. Then, when no
// library frame is open, starts one.
void DebugOverlay_GuiBeginFrame();
// Draws the menu bar and the open windows and renders the library's frame.
void DebugOverlay_GuiDraw();
// A library frame is started and not yet rendered.
bool DebugOverlay_GuiFrameOpen();
// Ends the open library frame (null when none is open) and keeps its capture
// requests; the draw data is valid until the next frame starts.
ImDrawData* DebugOverlay_GuiRender();
