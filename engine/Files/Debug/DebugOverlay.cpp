// The overlay's frame: begin and end, the "Total" marker, the frame rate and
// the frame counter.

#include "engine/Files/Debug/DebugOverlay.h"

#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_Gui.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/FrameTiming.h"
#include "engine/Files/Run/Run_Frame.h"

namespace {

bool FrameBegun = false;

// 1,000,000 / the microseconds of the frame's first marker ("Total"); a frame
// that took no measurable time gives no rate rather than an infinite one.
float MeasureRate()
{
    int32_t count = 0;
    const TimingMarker* markers = FrameTiming_Markers(&count);
    if (count == 0) return 0.0f;
    const int64_t micros = markers[0].end - markers[0].start;
    return micros > 0 ? static_cast<float>(1000000.0 / static_cast<double>(micros)) : 0.0f;
}

} // namespace

bool DebugOverlay_FrameBegun() { return FrameBegun; }

void DebugOverlay_BeginFrame()
{
    FrameTiming_StartFrame(FrameTiming_Now());
    FrameBegun = true;
    DebugOverlay_FrameStats = {0, 0, 0};
    DebugOverlay_GuiBeginFrame();
    FrameTiming_Open(FrameTiming_TotalColour, "Total");
}

void DebugOverlay_EndFrame()
{
    if (!FrameBegun) DebugOverlay_BeginFrame();
    FrameTiming_CloseAll();
    const float rate = MeasureRate();
    ++DebugOverlay_FrameCounter;
    if (DebugOverlay_IsInitialised() && DebugOverlay_IsOpen() && Run_DrawEnabled) DebugOverlay_GuiDraw();
    DebugOverlay_FrameRate = rate;
    FrameBegun = false;
}

void DebugOverlay_ResetForDevice()
{
    FrameTiming_ClearStack();
    DebugOverlay_CreateScreenTexture();
    FrameBegun = false;
}
