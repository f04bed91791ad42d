// The overlay's line plot and scrolling series.

#include "engine/Files/Debug/DebugOverlay_Plot.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Keeps a ring of points and draws line plots straight into the current window's draw list. A plot
// first reserves its layout space, then settles its limits, maps each finite point from data to
// pixels and draws the lines clipped to the plot area. Legend and axis labels come last, outside
// that clipping. The limits step always leaves a maximum above the minimum for ordinary values,
// which the scaling relies on as it divides by the difference.
constexpr uint32_t FrameColour = IM_COL32(51, 51, 51, 255);
constexpr uint32_t GridColour = IM_COL32(90, 90, 90, 255);
constexpr uint32_t LabelColour = IM_COL32(220, 220, 220, 255);
constexpr float LegendSwatch = 8.0f;

} // namespace

// A size of zero or less becomes 1, since Add takes a remainder by maxSize.
ScrollingSeries::ScrollingSeries(int32_t size) : maxSize(size > 0 ? size : 1)
{
    points.reserve(static_cast<size_t>(maxSize));
}

void ScrollingSeries::Add(float x, float y)
{
    if (static_cast<int32_t>(points.size()) < maxSize) {
        points.push_back({x, y});
        return;
    }
    // Once full, offset marks the oldest point. With size 3 holding 1, 2, 3, adding 4 gives 4, 2,
    // 3 and offset 1, which Ordered returns as 2, 3, 4.
    points[static_cast<size_t>(offset)] = {x, y};
    offset = (offset + 1) % maxSize;
}

void ScrollingSeries::Ordered(std::vector<OverlayPoint>* out) const
{
    out->clear();
    const size_t n = points.size();
    // Also right for a series still filling, where offset is 0; an empty one never reaches the
    // remainder by n.
    for (size_t i = 0; i < n; ++i) out->push_back(points[(static_cast<size_t>(offset) + i) % n]);
}

void OverlayPlot_Limits(const OverlayPlotAxes& axes, const std::vector<OverlayPlotLine>& lines, double* xMin,
                        double* xMax, double* yMin, double* yMax)
{
    *xMin = axes.xMin;
    *xMax = axes.xMax;
    *yMin = axes.yMin;
    *yMax = axes.yMax;
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    bool any = false;
    for (const OverlayPlotLine& line : lines) {
        for (const OverlayPoint& p : line.points) {
            // One NaN or infinite coordinate drops the whole point, as it could make a fitted
            // range useless.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            lo[0] = std::min<double>(lo[0], p.x);
            hi[0] = std::max<double>(hi[0], p.x);
            lo[1] = std::min<double>(lo[1], p.y);
            hi[1] = std::max<double>(hi[1], p.y);
            any = true;
        }
    }
    if (any && axes.fitX) {
        *xMin = lo[0];
        *xMax = hi[0];
    }
    // The fit covers all finite points, including those outside the x limits.
    if (any && axes.fitY) {
        *yMin = lo[1];
        *yMax = hi[1];
    }
    // Written as a negation so that NaN limits enter too. Equal limits of 5 and 5 become 5 and 6.
    if (!(*xMax > *xMin)) *xMax = *xMin + 1.0;
    if (!(*yMax > *yMin)) *yMax = *yMin + 1.0;
}

void OverlayPlot_Draw(const char* id, float width, float height, const OverlayPlotAxes& axes,
                      const std::vector<OverlayPlotLine>& lines)
{
    if (width <= 0.0f) width = ImGui::GetContentRegionAvail().x;
    width = std::max(width, 1.0f);
    ImGui::PushID(id);
    // Read before Dummy, which moves the cursor past the plot.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(width, height));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float fontSize = ImGui::GetFontSize();
    const float left = origin.x + (axes.yLabel != nullptr ? fontSize * 1.5f : 2.0f);
    const float bottom = origin.y + height - (axes.xLabel != nullptr ? fontSize * 1.5f : 2.0f);
    const ImVec2 plotMin(left, origin.y + 2.0f);
    const ImVec2 plotMax(origin.x + width - 2.0f, bottom);
    draw->AddRectFilled(origin, ImVec2(origin.x + width, origin.y + height), FrameColour);
    draw->AddRect(plotMin, plotMax, GridColour);

    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    OverlayPlot_Limits(axes, lines, &xMin, &xMax, &yMin, &yMax);
    const double sx = (plotMax.x - plotMin.x) / (xMax - xMin);
    const double sy = (plotMax.y - plotMin.y) / (yMax - yMin);
    draw->PushClipRect(plotMin, plotMax, true);
    std::vector<ImVec2> path;
    for (const OverlayPlotLine& line : lines) {
        path.clear();
        for (const OverlayPoint& p : line.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            // Screen y grows downwards, so values are subtracted from the bottom edge: with 0 to
            // 10 over 100 pixels and the bottom at 120, 2.5 lands at 95.
            path.emplace_back(static_cast<float>(plotMin.x + (p.x - xMin) * sx),
                              static_cast<float>(plotMax.y - (p.y - yMin) * sy));
        }
        // A line needs two points. Skipped points leave no gap: their neighbours are joined.
        if (path.size() >= 2) draw->AddPolyline(path.data(), static_cast<int>(path.size()), line.colour, 0, axes.weight);
    }
    draw->PopClipRect();

    // Legend: north-east, one entry after another.
    float x = plotMax.x - 4.0f;
    // Entries are placed from the right edge leftwards, so going backwards makes them read in the
    // order of lines.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const ImVec2 size = ImGui::CalcTextSize(it->label);
        x -= size.x;
        draw->AddText(ImVec2(x, plotMin.y + 2.0f), LabelColour, it->label);
        x -= LegendSwatch + 3.0f;
        draw->AddRectFilled(ImVec2(x, plotMin.y + 4.0f), ImVec2(x + LegendSwatch, plotMin.y + 4.0f + LegendSwatch),
                            it->colour);
        x -= 8.0f;
    }
    if (axes.xLabel != nullptr) {
        const ImVec2 size = ImGui::CalcTextSize(axes.xLabel);
        draw->AddText(ImVec2((plotMin.x + plotMax.x - size.x) * 0.5f, bottom + 2.0f), LabelColour, axes.xLabel);
    }
    if (axes.yLabel != nullptr) draw->AddText(ImVec2(origin.x + 2.0f, plotMin.y + 2.0f), LabelColour, axes.yLabel);
    ImGui::PopID();
}
