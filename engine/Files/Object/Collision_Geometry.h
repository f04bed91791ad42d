#pragma once
// Exact tests between convex quadrilaterals (an instance's turned collision
// box, a bounding box, a segment as a flat quad) and the shapes the
// collision queries ask about. Worked in double, on axes that are never
// normalised, so a quad squashed flat by a scale of 0 still tests correctly.

struct CollisionQuad {
    double x[4];
    double y[4];
};

CollisionQuad CollisionQuad_FromBox(double left, double top, double right, double bottom);
CollisionQuad CollisionQuad_FromSegment(double x1, double y1, double x2, double y2);

// Separating axes. touching: shapes that only touch meet; otherwise they
// must share some area (or, for flat shapes, cross).
bool CollisionQuad_Overlap(const CollisionQuad& a, const CollisionQuad& b, bool touching);
// The ellipse with centre (cx, cy) and radii rx, ry (either may be 0: a
// segment or a point) against a quad; the edge counts.
bool CollisionQuad_MeetsEllipse(const CollisionQuad& q, double cx, double cy, double rx, double ry);
