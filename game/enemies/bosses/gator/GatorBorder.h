#pragma once
// Points on the border of the camera view as the swimming cannon walks
// them: a border coordinate t in [0, 4) names the side by its whole part
// (0 top, 1 right, 2 bottom, 3 left, going clockwise on screen) and the
// place along that side by its fraction.

namespace game::enemies::gator {

struct ViewRect {
    double x, y, w, h;
};

struct BorderPos {
    double x, y;
};

// The point of the view's border at coordinate t.
BorderPos BorderPoint(const ViewRect& view, double t);

// The border coordinate of a point on the border, given as its fractions
// of the view's width and height (numbers within 0.00001 count as equal).
double BorderCoordinate(double fx, double fy);

} // namespace game::enemies::gator
