// The overlay's "FPS" window: this frame's timing markers as a bar, and the
// frame time and each marker's stacked end as scrolling lines.

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Files/Debug/DebugOverlay_FPSWindow.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"
#include "engine/Files/Debug/FrameTiming.h"

namespace {

// Spacing in pixels that sets both the left edge of the bar and the gap at its right end.
constexpr float BarStep = 75.0f;
// A frame whose markers add up to a thirtieth of a second or more does not raise the axis, so one
// long hitch cannot flatten the plot for good.
constexpr double HighestRaisingSum = 1.0 / 30.0;
constexpr uint32_t White = 0xFFFFFFFF;

// Marker times are in microseconds: a difference of 16667 gives 0.016667 seconds.
double Seconds(const TimingMarker& m) { return static_cast<double>(m.end - m.start) / 1000000.0; }

} // namespace

// Adds one point per marker to the history. Marker 0 is kept apart as the frame time; the others
// are summed up in order, so each line ends where the next begins.
void QVFPSWindow::Sample(const TimingMarker* markers, int32_t count)
{
    // A changed number of markers starts the history afresh, since old points could belong to
    // other markers. The colours are taken only here.
    if (series.empty() || seriesCount != count) {
        series.assign(static_cast<size_t>(count), ScrollingSeries(FPSWindow_SeriesSize));
        seriesCount = count;
        colours.assign(1, White);
        for (int32_t i = 1; i < count; ++i) colours.push_back(markers[i].colour);
        colours.push_back(White);
    }
    if (count == 0) return;
    // The window's own clock: it moves on only when a sample is taken.
    totalTime += ImGui::GetIO().DeltaTime;
    series[0].Add(totalTime, static_cast<float>(Seconds(markers[0])));
    double sum = 0.0;
    // Markers of 4, 2 and 6 ms are stored as 0.004, 0.006 and 0.012.
    for (int32_t i = 1; i < count; ++i) {
        sum += Seconds(markers[i]);
        series[static_cast<size_t>(i)].Add(totalTime, static_cast<float>(sum));
    }
    // Raises the axis to the next power of ten: a sum of 0.012 has a logarithm of about -1.92,
    // rounded up to -1, which gives 0.1. Zero is kept out of the logarithm.
    if (sum > 0.0 && sum < HighestRaisingSum) yMaximum = std::max(yMaximum, std::pow(10.0, std::ceil(std::log10(sum))));
}

void QVFPSWindow::DrawMarkerBar(const TimingMarker* markers, int32_t count, const char* title)
{
    const ImVec2 text = ImGui::CalcTextSize(title);
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    const float contentWidth = ImGui::GetContentRegionAvail().x;
    // Rounds up past the title's width, so small changes in its text do not shift the bar: a width
    // of 200 gives 3 steps and a left edge 225 pixels in.
    const auto steps = (static_cast<int32_t>(text.x) + static_cast<int32_t>(BarStep)) / static_cast<int32_t>(BarStep);
    const float left = cursor.x + static_cast<float>(steps) * BarStep;
    const float right = cursor.x + contentWidth - BarStep;
    const float top = cursor.y + ImGui::GetStyle().FramePadding.y;
    const auto height = static_cast<float>(static_cast<int32_t>(text.y));
    const float width = right - left;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    if (width > 0.0f) {
        // A marker as long as FrameTiming_BarScale would fill the whole width; offsets count from
        // the frame's start.
        const double scale = width / FrameTiming_BarScale;
        const int64_t frameStart = FrameTiming_FrameStart();
        for (int32_t i = 1; i < count; ++i) {
            const auto x0 = static_cast<float>(left + static_cast<double>(markers[i].start - frameStart) * scale);
            const auto x1 = static_cast<float>(left + static_cast<double>(markers[i].end - frameStart) * scale);
            draw->AddRectFilled(ImVec2(x0, top), ImVec2(x1, top + height), markers[i].colour);
        }
        // Whole pixels: a width of 1001 puts the five ticks at 0, 250, 500, 750 and 1000.
        const int32_t quarter = static_cast<int32_t>(width) / 4;
        for (int32_t k = 0; k <= 4; ++k) {
            const float x = left + static_cast<float>(k * quarter);
            draw->AddRectFilled(ImVec2(x, top), ImVec2(x + 1.0f, top + height), White);
        }
    }
    // Drawing into the list does not move ImGui's cursor; this reserves the bar's space so the
    // plot lands below it.
    ImGui::Dummy(ImVec2(contentWidth, height));
}

void QVFPSWindow::DrawPlot(const TimingMarker* markers, int32_t count)
{
    ImGui::BeginGroup();
    ImGui::Checkbox("Stacked", &stacked);
    ImGui::SameLine();
    ImGui::TextUnformatted("       ");
    ImGui::SameLine();
    ImGui::SliderFloat("History", &history, 1.0f, 30.0f, "%.1f s");
    ImGui::EndGroup();
    OverlayPlotAxes axes;
    axes.xMin = totalTime - history;
    axes.xMax = totalTime;
    axes.yMin = 0.0;
    axes.yMax = yMaximum;
    axes.weight = 0.5f;
    std::vector<OverlayPlotLine> lines;
    if (stacked) {
        // The second bound keeps the index inside the series and colours built by Sample.
        for (int32_t i = 1; i < count && i < seriesCount; ++i) {
            OverlayPlotLine line{markers[i].name, colours[static_cast<size_t>(i)], {}};
            series[static_cast<size_t>(i)].Ordered(&line.points);
            lines.push_back(std::move(line));
        }
    }
    // Added last and whether or not stacking is on; with no markers there is no series to read.
    if (!series.empty()) {
        OverlayPlotLine frame{"FrameTime", White, {}};
        series[0].Ordered(&frame.points);
        lines.push_back(std::move(frame));
    }
    OverlayPlot_Draw("##Scrolling", 0.0f, 200.0f, axes, lines);
}

void QVFPSWindow::Draw()
{
    // While frames are being skipped, nothing is sampled or drawn.
    if (framesToSkip > 0) {
        --framesToSkip;
        return;
    }
    int32_t count = 0;
    const TimingMarker* markers = FrameTiming_Markers(&count);
    // Comes before the collapsed test, so the history goes on while the window is collapsed.
    Sample(markers, count);
    ImGui::SetNextWindowSize(ImVec2(ImGui::GetIO().DisplaySize.x * 0.8f, 0.0f), ImGuiCond_FirstUseEver);
    char title[256];
    // ImGui takes the window's identity from the part starting at ###, so the changing numbers
    // before it do not make a new window each frame.
    std::snprintf(title, sizeof title, "FPS - tswaps=%d, vbatches=%d, %dfps###%s",
                  static_cast<int>(DebugOverlay_FrameStats.textureSwaps),
                  static_cast<int>(DebugOverlay_FrameStats.vertexBatches), static_cast<int>(DebugOverlay_FrameRate),
                  name.c_str());
    ImGui::Begin(title, &open);
    DrawMarkerBar(markers, count, title);
    if (!ImGui::IsWindowCollapsed()) DrawPlot(markers, count);
    SaveCollapsedState();
    ImGui::End();
}

QVDebugWindowBase* DebugOverlay_CreateFPSWindow() { return new QVFPSWindow(); }
