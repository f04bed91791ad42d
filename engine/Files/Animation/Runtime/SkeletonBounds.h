#pragma once
// The world polygons of a posed skeleton's bounding-box attachments, their
// joint axis-aligned box, and point and segment tests against them.

#include <vector>

struct spSkeleton;
struct spBoundingBoxAttachment;

struct spPolygon {
    std::vector<float> vertices;  // x, y pairs
    int count = 0;                // floats in use
};

bool spPolygon_containsPoint(const spPolygon* polygon, float x, float y);
bool spPolygon_intersectsSegment(const spPolygon* polygon, float x1, float y1, float x2, float y2);

struct spSkeletonBounds {
    int count = 0;
    std::vector<spBoundingBoxAttachment*> boundingBoxes;
    std::vector<spPolygon> polygons;  // the first `count` are in use
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

spSkeletonBounds* spSkeletonBounds_create();
void spSkeletonBounds_dispose(spSkeletonBounds* bounds);
void spSkeletonBounds_update(spSkeletonBounds* bounds, const spSkeleton* skeleton, int updateAabb);
bool spSkeletonBounds_aabbContainsPoint(const spSkeletonBounds* bounds, float x, float y);
bool spSkeletonBounds_aabbIntersectsSegment(const spSkeletonBounds* bounds, float x1, float y1, float x2, float y2);
// The first bounding box containing the point (even-odd rule), or null.
spBoundingBoxAttachment* spSkeletonBounds_containsPoint(const spSkeletonBounds* bounds, float x, float y);
// The first bounding box an edge of which the segment crosses, or null.
spBoundingBoxAttachment* spSkeletonBounds_intersectsSegment(const spSkeletonBounds* bounds, float x1, float y1,
                                                            float x2, float y2);
const spPolygon* spSkeletonBounds_getPolygon(const spSkeletonBounds* bounds, const spBoundingBoxAttachment* box);
