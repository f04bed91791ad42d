#pragma once
// Frame-timing markers: named, coloured spans of the frame that the debug
// overlay's FPS window shows. They live from the renderer's frame start to its
// end of frame; markers opened before the frame start are dropped with it.
// Main thread only.

#include <cstdint>

// The markers the engine's frame opens, with their colours (0xAABBGGRR).
constexpr uint32_t FrameTiming_TimingWaitColour = 0xFF804040;       // "TimingWait"
constexpr uint32_t FrameTiming_InputColour = 0xFF00FF00;            // "IO&Zoquin"
constexpr uint32_t FrameTiming_UpdateColour = 0xFF0000FF;           // "Update"
constexpr uint32_t FrameTiming_DrawColour = 0xFF00FFFF;             // "Draw"
constexpr uint32_t FrameTiming_GarbageCollectorColour = 0xFFFF0000; // "Garbage Collector"
constexpr uint32_t FrameTiming_TotalColour = 0xFF000080;            // "Total", the overlay's own

constexpr int32_t FrameTiming_MaxMarkers = 1024;
// Microseconds across the full width of the FPS window's marker bar (1/15 s).
constexpr float FrameTiming_BarScale = 66666.664f;

struct TimingMarker {
    int64_t start; // microseconds
    int64_t end;   // written when the marker is closed
    uint32_t colour;
    const char* name; // borrowed: the caller's text outlives the frame
};

// Opens a marker (beginning the overlay's frame when none is begun); the
// 1,025th of a frame and later are ignored. Markers nest.
void DebugOverlay_BeginTimingMarker(uint32_t colour, const char* name);
// Closes the innermost open marker; nothing when none is open.
void DebugOverlay_EndTimingMarker();

// The frame stage table's form of the two.
inline void FrameTiming_BeginMarker(const char* name, uint32_t colour) { DebugOverlay_BeginTimingMarker(colour, name); }
inline void FrameTiming_EndMarker() { DebugOverlay_EndTimingMarker(); }

// ---- the overlay's side ----------------------------------------------------------

// Empties the markers and the stack for a frame that starts at `now`.
void FrameTiming_StartFrame(int64_t now);
// Opens a marker without the lazy frame begin.
void FrameTiming_Open(uint32_t colour, const char* name);
// Closes the innermost marker, then forgets every other open one.
void FrameTiming_CloseAll();
// The open markers are forgotten (device reset).
void FrameTiming_ClearStack();
// This frame's markers in the order they were opened, and their number.
const TimingMarker* FrameTiming_Markers(int32_t* count);
int64_t FrameTiming_FrameStart();

// The clock the markers read: Timing_GetMicroseconds, or a test's clock (null
// restores the real one).
int64_t FrameTiming_Now();
void FrameTiming_SetClock(int64_t (*now)());
