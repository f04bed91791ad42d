#pragma once
// Clipping attachments: while one is active, triangles drawn by later slots
// are cut to its polygon. The polygon is split into triangles by ear clipping
// (so it may be concave) and each triangle drawn is clipped against each of
// them (Sutherland-Hodgman), texture coordinates following barycentrically.

#include <vector>

struct spSlot;
struct spClippingAttachment;

struct spSkeletonClipping {
    spClippingAttachment* clipAttachment = nullptr;
    std::vector<std::vector<float>> convexPieces;  // x, y pairs, counter-clockwise
    std::vector<float> clippedVertices;
    std::vector<float> clippedUVs;
    std::vector<unsigned short> clippedTriangles;
    std::vector<float> scratch, scratchOut;
};

spSkeletonClipping* spSkeletonClipping_create();
void spSkeletonClipping_dispose(spSkeletonClipping* clipper);
// Starts clipping to the attachment's polygon; returns its piece count.
int spSkeletonClipping_clipStart(spSkeletonClipping* clipper, spSlot* slot, spClippingAttachment* clip);
// Ends clipping when `slot` is the clip's end slot.
void spSkeletonClipping_clipEnd(spSkeletonClipping* clipper, const spSlot* slot);
void spSkeletonClipping_clipEnd2(spSkeletonClipping* clipper);
int spSkeletonClipping_isClipping(const spSkeletonClipping* clipper);
// Vertices are x, y pairs at `stride` floats; uvs likewise. The results are in
// the clipped* arrays (positions and uvs as pairs, stride 2).
void spSkeletonClipping_clipTriangles(spSkeletonClipping* clipper, const float* vertices, int verticesLength,
                                      const unsigned short* triangles, int trianglesLength, const float* uvs,
                                      int stride);

// Ear clipping of a simple polygon (x, y pairs); triangle indices appended.
void spTriangulate(const float* vertices, int vertexCount, std::vector<unsigned short>& triangles);
