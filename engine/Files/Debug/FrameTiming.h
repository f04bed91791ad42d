#pragma once
// Frame-timing markers: named, coloured spans of the frame that the debug
// overlay's frame-time view shows. The overlay is not built yet, so a marker
// records nothing. Main thread only.

#include <cstdint>

// The markers the engine's frame opens, with their colours (ARGB).
constexpr uint32_t FrameTiming_TimingWaitColour = 0xFF804040;       // "TimingWait"
constexpr uint32_t FrameTiming_InputColour = 0xFF00FF00;            // "IO&Zoquin"
constexpr uint32_t FrameTiming_UpdateColour = 0xFF0000FF;           // "Update"
constexpr uint32_t FrameTiming_DrawColour = 0xFF00FFFF;             // "Draw"
constexpr uint32_t FrameTiming_GarbageCollectorColour = 0xFFFF0000; // "Garbage Collector"

// Opens a marker; markers nest and are closed in reverse order.
void FrameTiming_BeginMarker(const char* name, uint32_t colour);
void FrameTiming_EndMarker();
