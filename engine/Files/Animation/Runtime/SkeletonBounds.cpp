// Bounding-box polygons of a posed skeleton and the tests against them.

#include "engine/Files/Animation/Runtime/SkeletonBounds.h"

#include <algorithm>
#include <cfloat>

#include "engine/Files/Animation/Runtime/Skeleton.h"

namespace {

// Poses the bounding-box attachments of a skeleton into world-space polygons and answers point and
// segment queries against them. The update fills two parallel arrays, polygons and boundingBoxes,
// whose first `count` entries belong together, so a hit on polygon i is reported as box i. Queries
// read just that stored state: update has to run first, and again after the pose changes. The
// joint axis-aligned box is a cheap first test to make before the polygon tests. Segment tests
// rest on the sign of this cross product, which is zero when the three points lie on one line.
float Orientation(float ox, float oy, float ax, float ay, float bx, float by)
{
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Takes the ends in either order and counts both as inside.
bool Within(float a, float b, float v) { return std::min(a, b) <= v && v <= std::max(a, b); }

bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    // Tells on which side of the second segment each end of the first lies, then the reverse. For
    // (0,0)-(2,2) against (0,2)-(2,0) the values are -4, 4, 4, -4: both pairs differ in sign, so
    // the segments cross.
    const float d1 = Orientation(x3, y3, x4, y4, x1, y1);
    const float d2 = Orientation(x3, y3, x4, y4, x2, y2);
    const float d3 = Orientation(x1, y1, x2, y2, x3, y3);
    const float d4 = Orientation(x1, y1, x2, y2, x4, y4);
    // Strict signs leave a zero to the touching tests below. Zero means on the other segment's
    // line, perhaps beyond its ends, hence their range checks.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Touching: an end point lying on the other segment.
    if (d1 == 0 && Within(x3, x4, x1) && Within(y3, y4, y1)) return true;
    if (d2 == 0 && Within(x3, x4, x2) && Within(y3, y4, y2)) return true;
    if (d3 == 0 && Within(x1, x2, x3) && Within(y1, y2, y3)) return true;
    if (d4 == 0 && Within(x1, x2, x4) && Within(y1, y2, y4)) return true;
    return false;
}

} // namespace

bool spPolygon_containsPoint(const spPolygon* polygon, float x, float y)
{
    const float* v = polygon->vertices.data();
    const int n = polygon->count;
    bool inside = false;
    // Starting prev at the last pair closes the polygon without repeating its first vertex.
    for (int i = 0, prev = n - 2; i + 1 < n; prev = i, i += 2) {
        const float xi = v[i], yi = v[i + 1], xj = v[prev], yj = v[prev + 1];
        // One end must be strictly below y and the other at or above it. A vertex exactly at y is
        // thus not counted twice where an edge passes through it, and a horizontal edge is
        // skipped, which keeps yj - yi from being zero.
        if ((yi < y && yj >= y) || (yj < y && yi >= y)) {
            // Flips for each edge crossed to the left of the point. In a square from (0,0) to
            // (4,4), point (1,2) has the left edge at 0 and the right one at 4: one flip, so
            // inside.
            if (xi + (y - yi) / (yj - yi) * (xj - xi) < x) inside = !inside;
        }
    }
    return inside;
}

// Tests edges alone: a segment lying wholly inside the polygon gives false.
bool spPolygon_intersectsSegment(const spPolygon* polygon, float x1, float y1, float x2, float y2)
{
    const float* v = polygon->vertices.data();
    const int n = polygon->count;
    for (int i = 0, prev = n - 2; i + 1 < n; prev = i, i += 2) {
        if (SegmentsCross(x1, y1, x2, y2, v[prev], v[prev + 1], v[i], v[i + 1])) return true;
    }
    return false;
}

spSkeletonBounds* spSkeletonBounds_create() { return new spSkeletonBounds(); }
void spSkeletonBounds_dispose(spSkeletonBounds* bounds) { delete bounds; }

void spSkeletonBounds_update(spSkeletonBounds* bounds, const spSkeleton* skeleton, int updateAabb)
{
    // The polygons vector is not cleared, so its vertex buffers are reused by the next pose;
    // `count` marks which are current.
    bounds->count = 0;
    bounds->boundingBoxes.clear();
    // Reversed extremes, so the first vertex replaces all of them.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (const spSlot* slot : skeleton->slots) {
        if (slot->attachment == nullptr || slot->attachment->type != SP_ATTACHMENT_BOUNDING_BOX) continue;
        auto* box = static_cast<spBoundingBoxAttachment*>(slot->attachment);
        // Grow before taking the reference below, since emplace_back may move the polygons.
        if (bounds->polygons.size() <= static_cast<size_t>(bounds->count)) bounds->polygons.emplace_back();
        spPolygon& polygon = bounds->polygons[static_cast<size_t>(bounds->count)];
        // worldVerticesLength counts floats, not points. The resize must come first because the
        // vertices are written through a raw pointer.
        polygon.vertices.resize(static_cast<size_t>(box->worldVerticesLength));
        polygon.count = box->worldVerticesLength;
        spVertexAttachment_computeWorldVertices(box, slot, 0, box->worldVerticesLength, polygon.vertices.data(), 0, 2);
        bounds->boundingBoxes.push_back(box);
        ++bounds->count;
        // Without updateAabb the joint box keeps its earlier values and does not follow the new
        // polygons.
        if (!updateAabb) continue;
        for (int i = 0; i + 1 < polygon.count; i += 2) {
            minX = std::min(minX, polygon.vertices[static_cast<size_t>(i)]);
            maxX = std::max(maxX, polygon.vertices[static_cast<size_t>(i)]);
            minY = std::min(minY, polygon.vertices[static_cast<size_t>(i) + 1]);
            maxY = std::max(maxY, polygon.vertices[static_cast<size_t>(i) + 1]);
        }
    }
    if (updateAabb && bounds->count > 0) {
        bounds->minX = minX;
        bounds->minY = minY;
        bounds->maxX = maxX;
        bounds->maxY = maxY;
    } else if (updateAabb) {
        // With no boxes the extremes still hold their starting values, so zeros are stored
        // instead.
        bounds->minX = bounds->minY = bounds->maxX = bounds->maxY = 0;
    }
}

bool spSkeletonBounds_aabbContainsPoint(const spSkeletonBounds* bounds, float x, float y)
{
    return x >= bounds->minX && x <= bounds->maxX && y >= bounds->minY && y <= bounds->maxY;
}

bool spSkeletonBounds_aabbIntersectsSegment(const spSkeletonBounds* bounds, float x1, float y1, float x2, float y2)
{
    // Also catches a segment wholly inside the box, which crosses no side.
    if (spSkeletonBounds_aabbContainsPoint(bounds, x1, y1) || spSkeletonBounds_aabbContainsPoint(bounds, x2, y2)) {
        return true;
    }
    // Corners in order round the box, so each neighbouring pair, and the last with the first,
    // forms a side.
    const float bx[4] = {bounds->minX, bounds->maxX, bounds->maxX, bounds->minX};
    const float by[4] = {bounds->minY, bounds->minY, bounds->maxY, bounds->maxY};
    for (int i = 0, prev = 3; i < 4; prev = i++) {
        if (SegmentsCross(x1, y1, x2, y2, bx[prev], by[prev], bx[i], by[i])) return true;
    }
    return false;
}

spBoundingBoxAttachment* spSkeletonBounds_containsPoint(const spSkeletonBounds* bounds, float x, float y)
{
    // Bounded by count, not polygons.size(): later polygons may be left over from an earlier pose.
    for (int i = 0; i < bounds->count; ++i) {
        if (spPolygon_containsPoint(&bounds->polygons[static_cast<size_t>(i)], x, y)) {
            return bounds->boundingBoxes[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

spBoundingBoxAttachment* spSkeletonBounds_intersectsSegment(const spSkeletonBounds* bounds, float x1, float y1,
                                                            float x2, float y2)
{
    // Boxes are tried in the skeleton's slot order, so the earliest slot wins when several are
    // hit.
    for (int i = 0; i < bounds->count; ++i) {
        if (spPolygon_intersectsSegment(&bounds->polygons[static_cast<size_t>(i)], x1, y1, x2, y2)) {
            return bounds->boundingBoxes[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

const spPolygon* spSkeletonBounds_getPolygon(const spSkeletonBounds* bounds, const spBoundingBoxAttachment* box)
{
    // Matches by address. The pointer returned leads into the bounds' own storage, and the next
    // update may overwrite or move it.
    for (int i = 0; i < bounds->count; ++i) {
        if (bounds->boundingBoxes[static_cast<size_t>(i)] == box) return &bounds->polygons[static_cast<size_t>(i)];
    }
    return nullptr;
}
