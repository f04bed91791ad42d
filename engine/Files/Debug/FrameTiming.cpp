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

MarkerState M;
int64_t (*Clock)() = nullptr;

} // namespace

int64_t FrameTiming_Now() { return Clock != nullptr ? Clock() : Timing_GetMicroseconds(); }
void FrameTiming_SetClock(int64_t (*now)()) { Clock = now; }

void FrameTiming_StartFrame(int64_t now)
{
    M.top = 0;
    M.count = 0;
    M.frameStart = now;
}

void FrameTiming_Open(uint32_t colour, const char* name)
{
    if (M.count >= FrameTiming_MaxMarkers) return;
    TimingMarker* marker = &M.markers[M.count++];
    M.stack[M.top++] = marker;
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
    if (M.top == 0) return;
    M.stack[--M.top]->end = FrameTiming_Now();
}

void FrameTiming_CloseAll()
{
    DebugOverlay_EndTimingMarker();
    M.top = 0;
}

void FrameTiming_ClearStack() { M.top = 0; }

const TimingMarker* FrameTiming_Markers(int32_t* count)
{
    *count = M.count;
    return M.markers;
}

int64_t FrameTiming_FrameStart() { return M.frameStart; }
