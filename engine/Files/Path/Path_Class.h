#pragma once
// A path: control points {x, y, speed} joined into a curve that instances
// follow by a position from 0 (the start) to 1 (the end).
//
// The curve is kept as a polyline of sampled points with the distance along
// it, rebuilt whenever a control point or a setting changes:
// - straight (kind 0): the control points in order; a closed path goes back
//   to the first one.
// - smooth (kind 1), three or more points: quadratic Bezier pieces, one per
//   inner control point, each from the midpoint before that point to the
//   midpoint after it with the point as its control. An open path starts at
//   its first point and ends at its last (the first and last pieces start and
//   end there instead of at midpoints); a closed path runs piece after piece
//   around all points, starting at the midpoint of the last and the first
//   point. Each piece is sampled at 2^precision equal steps of its
//   parameter; speeds follow the same weights as the positions. With fewer
//   than three points a smooth path is drawn straight.
// tests/engine/Files/Path/path_reference.py computes the same curve.
//
// Positions along the path are by distance: position p lies at p x length
// along the polyline, linearly between its samples. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t PathKind_Straight = 0;
constexpr int32_t PathKind_Smooth = 1;
// The finest sampling: 2^8 steps per piece.
constexpr int32_t Path_MaxPrecision = 8;
constexpr int32_t Path_DefaultPrecision = 4;

struct PathPoint {
    double x;
    double y;
    double speed;
};

class CPath {
public:
    // Drops every control point (kind, closed and precision stay).
    void Clear();
    // 0 straight, anything else smooth.
    void SetKind(int32_t kind);
    void SetClosed(bool closed);
    // Clamped to 0 .. Path_MaxPrecision.
    void SetPrecision(int32_t precision);
    // One point more; the curve is rebuilt at once, so the length and
    // positions that follow see it (motion planning adds and measures in turn).
    void AddPoint(double x, double y, double speed);
    // Every control point at once, with one rebuild: what a loader of many
    // points uses, since a rebuild per point costs the square of their count.
    void SetPoints(std::vector<PathPoint> points);
    // The control points in the opposite order.
    void Reverse();

    int32_t GetKind() const { return m_Kind; }
    bool IsClosed() const { return m_Closed; }
    int32_t GetPrecision() const { return m_Precision; }
    int32_t GetPointCount() const { return static_cast<int32_t>(m_Control.size()); }
    const PathPoint& GetControlPoint(int32_t i) const { return m_Control[static_cast<size_t>(i)]; }

    // Length of the curve in pixels (0 for fewer than two distinct points).
    double GetLength() const { return m_Length; }
    // The point at a position (clamped to 0 .. 1; NaN reads as 0). A path
    // without points gives (0, 0, speed 100); a path of length 0 its first point.
    PathPoint GetPosition(double position) const;

    // How many samples the polyline of a path of this shape holds (its
    // memory and build time grow with it): precision is 0 .. Path_MaxPrecision.
    static uint64_t SampleCount(int32_t kind, bool closed, int32_t precision, uint64_t points);

    // Draws the segments of the curve as lines in the current colour and
    // alpha: at the path's own coordinates when absolute, else moved so that
    // its first point lies at (x, y). Fewer than two samples draw nothing.
    void Draw(float x, float y, bool absolute) const;

private:
    void Rebuild();
    void AddSmoothPiece(const PathPoint& from, const PathPoint& control, const PathPoint& to);
    void AddSample(const PathPoint& point);

    std::vector<PathPoint> m_Control;
    std::vector<PathPoint> m_Samples;
    std::vector<double> m_Distance; // along the polyline up to each sample
    double m_Length = 0.0;
    int32_t m_Kind = PathKind_Straight;
    int32_t m_Precision = Path_DefaultPrecision;
    bool m_Closed = false;
};
