#pragma once
// The convex hull of a sprite frame's visible pixels, relative to the
// sprite's origin, reduced to a number of points when asked.

#include <cstdint>
#include <vector>

struct HullPoint {
    float x, y;
};

// The hull points in hull order; empty without a sprite, outside the frame
// range, or for a frame without pixels in memory or without visible pixels.
// maxPoints > 0 merges the shortest edges until no more points remain.
std::vector<HullPoint> Sprite_ComputeConvexHull(int32_t spriteIndex, int32_t maxPoints, int32_t subimg);
