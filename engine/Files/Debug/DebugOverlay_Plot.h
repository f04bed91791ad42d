#pragma once
// The overlay's small line plot, drawn with the UI library's draw lists: lines
// over set or fitted limits, a legend across the top right, axis labels and
// a line weight. Also the scrolling point series the FPS window keeps.
// Main thread only.

#include <cstdint>
#include <vector>

struct OverlayPoint {
    float x, y;
};

// At most maxSize points; once full, each new point replaces the oldest.
struct ScrollingSeries {
    int32_t maxSize = 2000;
    int32_t offset = 0;
    std::vector<OverlayPoint> points;

    explicit ScrollingSeries(int32_t size = 2000);
    void Add(float x, float y);
    // The points, oldest first.
    void Ordered(std::vector<OverlayPoint>* out) const;
};

struct OverlayPlotLine {
    const char* label;
    uint32_t colour; // 0xAABBGGRR
    std::vector<OverlayPoint> points;
};

struct OverlayPlotAxes {
    double xMin = 0.0, xMax = 1.0, yMin = 0.0, yMax = 1.0;
    bool fitX = false, fitY = false; // fitted to the lines' points
    const char* xLabel = nullptr;
    const char* yLabel = nullptr;
    float weight = 1.0f; // line thickness in pixels
};

// The limits a plot uses: the fitted ones where asked (unchanged when the
// lines have no point), else the given ones; an empty range is widened.
void OverlayPlot_Limits(const OverlayPlotAxes& axes, const std::vector<OverlayPlotLine>& lines, double* xMin,
                        double* xMax, double* yMin, double* yMax);

// A plot of the width available (width 0) or given, height pixels high.
void OverlayPlot_Draw(const char* id, float width, float height, const OverlayPlotAxes& axes,
                      const std::vector<OverlayPlotLine>& lines);
