#pragma once
// The two scan orders of a grid, which decide first matches and ties:
// x in the outer loop, y in the inner one, over a rectangle given by any two
// corners (clamped to the grid) or over the cells of a disk. The visitor
// gets (x, y, cell) and returns false to stop the scan.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"

template <class Visit>
void DsGridScan_Rectangle(const CDS_Grid& grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Visit&& visit)
{
    if (grid.m_cells == nullptr) return;
    const int32_t xFirst = std::max(0, std::min(x1, x2));
    const int32_t xLast = std::min(grid.m_width - 1, std::max(x1, x2));
    const int32_t yFirst = std::max(0, std::min(y1, y2));
    const int32_t yLast = std::min(grid.m_height - 1, std::max(y1, y2));
    for (int32_t x = xFirst; x <= xLast; ++x) {
        for (int32_t y = yFirst; y <= yLast; ++y) {
            if (!visit(x, y, grid.m_cells[x + static_cast<int64_t>(y) * grid.m_width])) return;
        }
    }
}

// The bounds are worked out in doubles and clamped to the grid before they
// become integers, so a NaN or huge centre or radius scans nothing rather
// than converting out of range.
inline bool DsGridScan_DiskSpan(double centre, double r, int32_t size, int32_t* first, int32_t* last)
{
    const double low = std::floor(centre - r);
    const double high = std::ceil(centre + r);
    if (!(low <= high) || size <= 0) return false; // NaN, or a negative radius
    const double clampedLow = std::max(0.0, low);
    const double clampedHigh = std::min(static_cast<double>(size) - 1.0, high);
    if (!(clampedLow <= clampedHigh)) return false;
    *first = static_cast<int32_t>(clampedLow);
    *last = static_cast<int32_t>(clampedHigh);
    return true;
}

template <class Visit>
void DsGridScan_Disk(const CDS_Grid& grid, double cx, double cy, double r, Visit&& visit)
{
    if (grid.m_cells == nullptr) return;
    int32_t xFirst = 0, xLast = 0, yFirst = 0, yLast = 0;
    if (!DsGridScan_DiskSpan(cx, r, grid.m_width, &xFirst, &xLast)) return;
    if (!DsGridScan_DiskSpan(cy, r, grid.m_height, &yFirst, &yLast)) return;
    const double rr = r * r;
    for (int32_t x = xFirst; x <= xLast; ++x) {
        for (int32_t y = yFirst; y <= yLast; ++y) {
            const double ddx = x - cx;
            const double ddy = y - cy;
            if (ddx * ddx + ddy * ddy > rr) continue;
            if (!visit(x, y, grid.m_cells[x + static_cast<int64_t>(y) * grid.m_width])) return;
        }
    }
}
