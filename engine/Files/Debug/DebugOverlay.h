#pragma once
// The debug overlay's frame hooks, as the renderer calls them. The overlay
// is not built yet: the hooks only count frames. Main thread only.

#include <cstdint>

// At the start of every frame the renderer opens.
void DebugOverlay_BeginFrame();
// Before the renderer flushes the last draws of a frame.
void DebugOverlay_EndFrame();
// Once at graphics start-up.
void DebugOverlay_ResetFrameTiming();
// Frames begun and ended since the last frame-timing reset.
int64_t DebugOverlay_FramesBegun();
int64_t DebugOverlay_FramesEnded();
