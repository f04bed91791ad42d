/*
 * Turns control points into a polyline and answers positions along it by distance. Each setter
 * changes the control points or a setting and then rebuilds the samples, the running distances and
 * the length together, so the const queries never meet a stale curve. Position queries search the
 * distances and interpolate between two neighbouring samples, while drawing walks the samples in
 * order.
 */
#include "engine/Files/Path/Path_Class.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Files/Graphics/Graphics_Primitives.h"

namespace {

PathPoint Midpoint(const PathPoint& a, const PathPoint& b)
{
    return PathPoint{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

PathPoint Lerp(const PathPoint& a, const PathPoint& b, double t)
{
    return PathPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

} // namespace

void CPath::Clear()
{
    m_Control.clear();
    Rebuild();
}

void CPath::SetKind(int32_t kind)
{
    m_Kind = kind == PathKind_Straight ? PathKind_Straight : PathKind_Smooth;
    Rebuild();
}

void CPath::SetClosed(bool closed)
{
    m_Closed = closed;
    Rebuild();
}

void CPath::SetPrecision(int32_t precision)
{
    m_Precision = std::clamp(precision, 0, Path_MaxPrecision);
    Rebuild();
}

void CPath::AddPoint(double x, double y, double speed)
{
    m_Control.push_back(PathPoint{x, y, speed});
    Rebuild();
}

void CPath::SetPoints(std::vector<PathPoint> points)
{
    m_Control = std::move(points);
    Rebuild();
}

void CPath::Reverse()
{
    std::reverse(m_Control.begin(), m_Control.end());
    Rebuild();
}

// Samples and distances grow in step, one distance per sample. The distances never decrease for
// finite points, which the binary search in GetPosition relies on.
void CPath::AddSample(const PathPoint& point)
{
    double distance = 0.0;
    if (!m_Samples.empty()) {
        const PathPoint& last = m_Samples.back();
        distance = m_Distance.back() + std::hypot(point.x - last.x, point.y - last.y);
    }
    m_Samples.push_back(point);
    m_Distance.push_back(distance);
}

void CPath::AddSmoothPiece(const PathPoint& from, const PathPoint& control, const PathPoint& to)
{
    const int32_t steps = 1 << m_Precision;
    // k starts at 1 because the start of the piece is already the last sample; adding it again
    // would break the count given by SampleCount.
    for (int32_t k = 1; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        AddSample(Lerp(Lerp(from, control, t), Lerp(control, to, t), t));
    }
}

uint64_t CPath::SampleCount(int32_t kind, bool closed, int32_t precision, uint64_t points)
{
    if (points == 0) return 0;
    if (kind == PathKind_Straight || points < 3) return points + (closed ? 1 : 0);
    const uint64_t pieces = closed ? points : points - 2;
    // One starting sample plus 2^precision per piece: five points at precision 4 give 1 + 3 * 16 =
    // 49 when open and 1 + 5 * 16 = 81 when closed.
    return 1 + pieces * (uint64_t{1} << std::clamp(precision, 0, Path_MaxPrecision));
}

void CPath::Rebuild()
{
    m_Samples.clear();
    m_Distance.clear();
    const size_t n = m_Control.size();
    if (n > 0) {
        const uint64_t samples = SampleCount(m_Kind, m_Closed, m_Precision, n);
        m_Samples.reserve(samples);
        m_Distance.reserve(samples);
        if (m_Kind == PathKind_Straight || n < 3) {
            for (const PathPoint& p : m_Control) AddSample(p);
            if (m_Closed) AddSample(m_Control.front());
        } else if (!m_Closed) {
            AddSample(m_Control.front());
            for (size_t i = 1; i + 1 < n; ++i) {
                // With exactly three points both end cases hold at i = 1, and a single piece runs
                // from the first point to the last.
                const PathPoint from = i == 1 ? m_Control[0] : Midpoint(m_Control[i - 1], m_Control[i]);
                const PathPoint to = i + 2 == n ? m_Control[n - 1] : Midpoint(m_Control[i], m_Control[i + 1]);
                AddSmoothPiece(from, m_Control[i], to);
            }
        } else {
            AddSample(Midpoint(m_Control[n - 1], m_Control[0]));
            for (size_t i = 0; i < n; ++i) {
                // Adding n before the remainder keeps the unsigned index from wrapping below zero:
                // for i = 0 the point before is n - 1.
                const PathPoint& before = m_Control[(i + n - 1) % n];
                const PathPoint& after = m_Control[(i + 1) % n];
                AddSmoothPiece(Midpoint(before, m_Control[i]), m_Control[i], Midpoint(m_Control[i], after));
            }
        }
    }
    m_Length = m_Distance.empty() ? 0.0 : m_Distance.back();
}

PathPoint CPath::GetPosition(double position) const
{
    if (m_Samples.empty()) return PathPoint{0.0, 0.0, 100.0};
    // The comparisons are negated so that NaN, which fails every comparison, also ends at the
    // first sample.
    if (!(m_Length > 0.0) || !(position > 0.0)) return m_Samples.front();
    if (position >= 1.0) return m_Samples.back();
    const double target = position * m_Length;
    // The first sample at or past the target; the one before it starts the segment.
    const auto it = std::lower_bound(m_Distance.begin(), m_Distance.end(), target);
    const size_t i = static_cast<size_t>(it - m_Distance.begin());
    if (i == 0) return m_Samples.front();
    if (i >= m_Samples.size()) return m_Samples.back();
    const double span = m_Distance[i] - m_Distance[i - 1];
    // With distances 0, 10, 30 and position 0.5 the target is 15, so i = 2 and t = (15 - 10) / 20
    // = 0.25. The speed is interpolated with the same t.
    const double t = span > 0.0 ? (target - m_Distance[i - 1]) / span : 0.0;
    return Lerp(m_Samples[i - 1], m_Samples[i], t);
}

void CPath::Draw(float x, float y, bool absolute) const
{
    if (m_Samples.size() < 2) return;
    // Drawn where an instance following the path from (x, y) would go: the
    // path's first point there.
    const double dx = absolute ? 0.0 : x - m_Samples.front().x;
    const double dy = absolute ? 0.0 : y - m_Samples.front().y;
    for (size_t i = 1; i < m_Samples.size(); ++i) {
        const PathPoint& from = m_Samples[i - 1];
        const PathPoint& to = m_Samples[i];
        Draw_Line(static_cast<float>(from.x + dx), static_cast<float>(from.y + dy), static_cast<float>(to.x + dx),
                  static_cast<float>(to.y + dy));
    }
}
