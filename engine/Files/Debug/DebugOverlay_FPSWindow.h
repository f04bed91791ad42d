#pragma once
// The overlay's "FPS" window (bit 0x2): the frame's timing markers as a bar
// and the frame time with each marker's stacked end as scrolling lines.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Debug/DebugOverlay_Plot.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"
#include "engine/Files/Debug/FrameTiming.h"

constexpr int32_t FPSWindow_SeriesSize = 2000;
// Draws skipped after the window is made: it does not appear at all then.
constexpr int32_t FPSWindow_SkippedFrames = 5;

class QVFPSWindow final : public QVDebugWindowBase {
public:
    QVFPSWindow() : QVDebugWindowBase("FPS", DebugOverlay_FPSBit) {}
    void Draw() override;

    std::vector<ScrollingSeries> series;
    double yMaximum = 0.0;
    float totalTime = 0.0f;
    float history = 10.0f;
    bool stacked = false;
    int32_t framesToSkip = FPSWindow_SkippedFrames;
    int32_t seriesCount = 0;
    // One colour per marker and a closing white: as many entries as the
    // frame has markers, plus one, whatever that number is.
    std::vector<uint32_t> colours;

    // One frame's markers into the series (the series restart when the
    // number of markers changed).
    void Sample(const TimingMarker* markers, int32_t count);

private:
    void DrawMarkerBar(const TimingMarker* markers, int32_t count, const char* title);
    void DrawPlot(const TimingMarker* markers, int32_t count);
};

