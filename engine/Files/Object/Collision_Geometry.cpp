// Separating-axis tests for quads, and ellipses against quads in the space
// where the ellipse is a unit circle.

#include "engine/Files/Object/Collision_Geometry.h"

#include <algorithm>
#include <cmath>

CollisionQuad CollisionQuad_FromBox(double left, double top, double right, double bottom)
{
    return CollisionQuad{{left, right, right, left}, {top, top, bottom, bottom}};
}

CollisionQuad CollisionQuad_FromSegment(double x1, double y1, double x2, double y2)
{
    return CollisionQuad{{x1, x2, x2, x1}, {y1, y2, y2, y1}};
}

namespace {

void Project(const CollisionQuad& q, double ax, double ay, double* lo, double* hi)
{
    double a = q.x[0] * ax + q.y[0] * ay;
    double b = a;
    for (int i = 1; i < 4; ++i) {
        const double p = q.x[i] * ax + q.y[i] * ay;
        a = std::min(a, p);
        b = std::max(b, p);
    }
    *lo = a;
    *hi = b;
}

bool Separates(const CollisionQuad& a, const CollisionQuad& b, double ax, double ay, bool touching)
{
    if (ax == 0.0 && ay == 0.0) return false;
    double aLo, aHi, bLo, bHi;
    Project(a, ax, ay, &aLo, &aHi);
    Project(b, ax, ay, &bLo, &bHi);
    if (touching) return aHi < bLo || bHi < aLo;
    return aHi <= bLo || bHi <= aLo;
}

// Edge normals decide for shapes with area; the edge directions and the
// two room axes are added for shapes squashed flat, whose only separating
// axis may lie along them.
bool SeparatedByEdges(const CollisionQuad& q, const CollisionQuad& a, const CollisionQuad& b, bool touching)
{
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) & 3;
        const double dx = q.x[j] - q.x[i];
        const double dy = q.y[j] - q.y[i];
        if (Separates(a, b, -dy, dx, touching) || Separates(a, b, dx, dy, touching)) return true;
    }
    return false;
}

bool HasNaN(const CollisionQuad& q)
{
    for (int i = 0; i < 4; ++i) {
        if (std::isnan(q.x[i]) || std::isnan(q.y[i])) return true;
    }
    return false;
}

} // namespace

bool CollisionQuad_Overlap(const CollisionQuad& a, const CollisionQuad& b, bool touching)
{
    if (HasNaN(a) || HasNaN(b)) return false;
    if (Separates(a, b, 1.0, 0.0, touching) || Separates(a, b, 0.0, 1.0, touching)) return false;
    return !SeparatedByEdges(a, a, b, touching) && !SeparatedByEdges(b, a, b, touching);
}

bool CollisionQuad_MeetsEllipse(const CollisionQuad& q, double cx, double cy, double rx, double ry)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (!(rx > 0.0) || !(ry > 0.0)) {
        // Flat: a segment along the axis with a radius, or the centre.
        const CollisionQuad flat = CollisionQuad_FromSegment(cx - rx, cy - ry, cx + rx, cy + ry);
        return CollisionQuad_Overlap(q, flat, true);
    }
    // In the ellipse's unit-circle space the quad stays convex.
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = (q.x[i] - cx) / rx;
        y[i] = (q.y[i] - cy) / ry;
    }
    bool inside = true;
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) & 3;
        const double ex = x[j] - x[i];
        const double ey = y[j] - y[i];
        // Distance from the centre to this edge.
        const double len2 = ex * ex + ey * ey;
        double t = len2 > 0.0 ? -(x[i] * ex + y[i] * ey) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double px = x[i] + t * ex;
        const double py = y[i] + t * ey;
        if (px * px + py * py <= 1.0) return true;
        const double cross = ex * (-y[i]) - ey * (-x[i]);
        const int s = cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
        if (s != 0) {
            if (sign == 0) sign = s;
            else if (s != sign) inside = false;
        }
    }
    // No edge comes within the circle: they meet only when the centre lies
    // inside the quad.
    return inside && sign != 0;
}
