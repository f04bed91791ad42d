// The frame's timing markers: a fixed array filled in opening order and a
// stack of the open ones.

#include "engine/Files/Debug/FrameTiming.h"

#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Support/Support_Various.h"

namespace {

struct MarkerState {
    TimingMarker markers[FrameTiming_MaxMarkers] = {};
    int32_t count = 0;
    TimingMarker* stack[FrameTiming_MaxMarkers] = {};
    int32_t top = 0;
    int64_t frameStart = 0;
};

MarkerState Markers;
int64_t (*MarkerClock)() = nullptr;

} // namespace

int64_t FrameTiming_Now() { return MarkerClock != nullptr ? MarkerClock() : Timing_GetMicroseconds(); }
void FrameTiming_SetClock(int64_t (*now)()) { MarkerClock = now; }

void FrameTiming_StartFrame(int64_t now)
{
    Markers.top = 0;
    Markers.count = 0;
    Markers.frameStart = now;
}

void FrameTiming_Open(uint32_t colour, const char* name)
{
    if (Markers.count >= FrameTiming_MaxMarkers) return;
    TimingMarker* marker = &Markers.markers[Markers.count++];
    Markers.stack[Markers.top++] = marker;
    marker->start = FrameTiming_Now();
    marker->colour = colour;
    marker->name = name;
}

void DebugOverlay_BeginTimingMarker(uint32_t colour, const char* name)
{
    if (!DebugOverlay_FrameBegun()) DebugOverlay_BeginFrame();
    FrameTiming_Open(colour, name);
}

void DebugOverlay_EndTimingMarker()
{
    if (Markers.top == 0) return;
    Markers.stack[--Markers.top]->end = FrameTiming_Now();
}

void FrameTiming_CloseAll()
{
    DebugOverlay_EndTimingMarker();
    Markers.top = 0;
}

void FrameTiming_ClearStack() { Markers.top = 0; }

const TimingMarker* FrameTiming_Markers(int32_t* count)
{
    *count = Markers.count;
    return Markers.markers;
}

int64_t FrameTiming_FrameStart() { return Markers.frameStart; }
