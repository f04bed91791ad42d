#pragma once
// The debug overlay's frame, as the renderer drives it: its frame start opens
// the overlay's frame and the "Total" marker, its end of frame closes them,
// measures the frame rate, counts the frame and draws the overlay when shown.
// Main thread only.

// At the start of every frame the renderer opens; also lazily by the end of
// frame and by a timing marker when no frame is begun.
void DebugOverlay_BeginFrame();
// Before the renderer flushes the last draws of a frame.
void DebugOverlay_EndFrame();
// Once at graphics start-up, after the device exists.
void DebugOverlay_ResetForDevice();
bool DebugOverlay_FrameBegun();
