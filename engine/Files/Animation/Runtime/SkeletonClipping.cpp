// Clipping attachments: the clip polygon split into triangles by ear
// clipping, and drawn triangles cut to each by Sutherland-Hodgman.

#include "engine/Files/Animation/Runtime/SkeletonClipping.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Animation/Runtime/Skeleton.h"

namespace {

// Triangle indices are 16-bit: output stops short of overflowing them.
constexpr size_t kMaxClippedVertices = 65535;

// Cuts drawn triangles to a clip polygon that may be concave. Starting a clip triangulates its
// world polygon and keeps the counter-clockwise triangles as convex pieces; each clipTriangles
// call then cuts its input to each piece and replaces the clipped arrays, so they must be used
// before the next call. One clip is active at a time, until either end function clears it. The
// sign of this cross product drives it all: positive when b lies to the left of the line from o to
// a, with y up.
double SignedTurn(double ox, double oy, double ax, double ay, double bx, double by)
{
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Shoelace sum, positive for counter-clockwise order: (0,0), (4,0), (0,4) gives 16 / 2 = 8.
double SignedArea(const float* v, int count)
{
    double area = 0;
    for (int i = 0, prev = count - 1; i < count; prev = i++) {
        area += static_cast<double>(v[prev * 2]) * v[i * 2 + 1] - static_cast<double>(v[i * 2]) * v[prev * 2 + 1];
    }
    return area / 2;
}

// Expects a counter-clockwise triangle and counts its border as inside.
bool InTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy)
{
    return SignedTurn(ax, ay, bx, by, px, py) >= 0 && SignedTurn(bx, by, cx, cy, px, py) >= 0 &&
           SignedTurn(cx, cy, ax, ay, px, py) >= 0;
}

// Cuts the polygon `in` (x, y pairs) to the counter-clockwise convex `clip`.
void ClipConvex(const std::vector<float>& clip, std::vector<float>& in, std::vector<float>& out)
{
    const size_t n = clip.size() / 2;
    // Cuts by one clip edge at a time and stops once fewer than three points remain, so the caller
    // must check the size of the result.
    for (size_t e = 0; e < n && in.size() >= 6; ++e) {
        const float ex1 = clip[e * 2], ey1 = clip[e * 2 + 1];
        const float ex2 = clip[((e + 1) % n) * 2], ey2 = clip[((e + 1) % n) * 2 + 1];
        out.clear();
        const size_t m = in.size() / 2;
        for (size_t i = 0; i < m; ++i) {
            const float px = in[i * 2], py = in[i * 2 + 1];
            const float qx = in[((i + 1) % m) * 2], qy = in[((i + 1) % m) * 2 + 1];
            const double sp = SignedTurn(ex1, ey1, ex2, ey2, px, py);
            const double sq = SignedTurn(ex1, ey1, ex2, ey2, qx, qy);
            // The inside of a counter-clockwise piece is to the left of its edges; points on an
            // edge are kept.
            if (sp >= 0) {
                out.push_back(px);
                out.push_back(py);
            }
            // One end is kept and the other not, so sp - sq cannot be zero. With sp = 3 and sq =
            // -1, t is 0.75, three quarters of the way from p to q.
            if ((sp >= 0) != (sq >= 0)) {
                const double t = sp / (sp - sq);
                out.push_back(static_cast<float>(px + (qx - px) * t));
                out.push_back(static_cast<float>(py + (qy - py) * t));
            }
        }
        // The output becomes the input for the next edge, and the final result ends up in `in`.
        in.swap(out);
    }
}

} // namespace

// Appends vertexCount - 2 triangles, or none below three vertices. Indices are cut to 16 bits, so
// the caller has to limit the count.
void spTriangulate(const float* vertices, int vertexCount, std::vector<unsigned short>& triangles)
{
    if (vertexCount < 3) return;
    std::vector<int> ring(static_cast<size_t>(vertexCount));
    const bool counterClockwise = SignedArea(vertices, vertexCount) >= 0;
    // Clockwise input is walked backwards (four vertices give 3, 2, 1, 0), so the turn tests below
    // can assume counter-clockwise order.
    for (int i = 0; i < vertexCount; ++i) ring[static_cast<size_t>(i)] = counterClockwise ? i : vertexCount - 1 - i;
    auto x = [&](int i) { return static_cast<double>(vertices[i * 2]); };
    auto y = [&](int i) { return static_cast<double>(vertices[i * 2 + 1]); };
    while (ring.size() > 3) {
        const size_t n = ring.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (SignedTurn(x(a), y(a), x(b), y(b), x(c), y(c)) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                const int p = ring[k];
                // Compares indices, not positions: another vertex at the same place as a corner
                // still blocks the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(x(p), y(p), x(a), y(a), x(b), y(b), x(c), y(c))) empty = false;
            }
            if (empty) ear = i;
        }
        // A polygon that is not simple has no ear at some point: cut a corner
        // anyway so the loop ends.
        if (ear == n) ear = 0;
        // Cutting the ear drops its tip from the ring. A square 0, 1, 2, 3 gives 3, 0, 1 and
        // leaves 1, 2, 3 as the last triangle.
        triangles.push_back(static_cast<unsigned short>(ring[(ear + n - 1) % n]));
        triangles.push_back(static_cast<unsigned short>(ring[ear]));
        triangles.push_back(static_cast<unsigned short>(ring[(ear + 1) % n]));
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    for (int index : ring) triangles.push_back(static_cast<unsigned short>(index));
}

spSkeletonClipping* spSkeletonClipping_create() { return new spSkeletonClipping(); }
void spSkeletonClipping_dispose(spSkeletonClipping* clipper) { delete clipper; }

int spSkeletonClipping_clipStart(spSkeletonClipping* clipper, spSlot* slot, spClippingAttachment* clip)
{
    // A clip already active stays in force and the new one is ignored.
    if (clipper->clipAttachment != nullptr || clip == nullptr) return 0;
    const int length = clip->worldVerticesLength;
    // Lengths are in floats: 6 is three points, and the upper limit keeps the highest index at
    // 65534, within 16 bits.
    if (length < 6 || length > 2 * 65535) return 0;
    std::vector<float> polygon(static_cast<size_t>(length));
    spVertexAttachment_computeWorldVertices(clip, slot, 0, length, polygon.data(), 0, 2);
    std::vector<unsigned short> triangles;
    spTriangulate(polygon.data(), length / 2, triangles);
    clipper->convexPieces.clear();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::vector<float> piece;
        for (size_t k = 0; k < 3; ++k) {
            piece.push_back(polygon[static_cast<size_t>(triangles[t + k]) * 2]);
            piece.push_back(polygon[static_cast<size_t>(triangles[t + k]) * 2 + 1]);
        }
        // Drops flat pieces and clockwise ones, which a forced cut can yield; ClipConvex needs
        // counter-clockwise order.
        if (SignedArea(piece.data(), 3) > 0) clipper->convexPieces.push_back(std::move(piece));
    }
    // Set even when no piece was kept: the clip is then active with a count of 0 and cuts
    // everything away. isClipping tells this from a refused start.
    clipper->clipAttachment = clip;
    return static_cast<int>(clipper->convexPieces.size());
}

void spSkeletonClipping_clipEnd(spSkeletonClipping* clipper, const spSlot* slot)
{
    // Compares slot data, not slots, as the attachment refers to the shared setup.
    if (clipper->clipAttachment != nullptr && clipper->clipAttachment->endSlot == slot->data) {
        spSkeletonClipping_clipEnd2(clipper);
    }
}

// Ends the clip whatever slot is current. The clipped arrays are emptied too, so read them before.
void spSkeletonClipping_clipEnd2(spSkeletonClipping* clipper)
{
    clipper->clipAttachment = nullptr;
    clipper->convexPieces.clear();
    clipper->clippedVertices.clear();
    clipper->clippedUVs.clear();
    clipper->clippedTriangles.clear();
}

int spSkeletonClipping_isClipping(const spSkeletonClipping* clipper) { return clipper->clipAttachment != nullptr; }

void spSkeletonClipping_clipTriangles(spSkeletonClipping* clipper, const float* vertices, int verticesLength,
                                      const unsigned short* triangles, int trianglesLength, const float* uvs,
                                      int stride)
{
    clipper->clippedVertices.clear();
    clipper->clippedUVs.clear();
    clipper->clippedTriangles.clear();
    const int vertexCount = stride > 0 ? verticesLength / stride : 0;
    for (int t = 0; t + 2 < trianglesLength; t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        // Skips a triangle that points past the vertices given.
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        const float x0 = vertices[i0 * stride], y0 = vertices[i0 * stride + 1];
        const float x1 = vertices[i1 * stride], y1 = vertices[i1 * stride + 1];
        const float x2 = vertices[i2 * stride], y2 = vertices[i2 * stride + 1];
        // Twice the signed area. A flat triangle is skipped because the weights divide by it; for
        // clockwise triangles the signs cancel, so either winding works.
        const double det = SignedTurn(x0, y0, x1, y1, x2, y2);
        if (det == 0) continue;
        for (const std::vector<float>& piece : clipper->convexPieces) {
            // Refilled for each piece, since ClipConvex overwrites it.
            clipper->scratch.assign({x0, y0, x1, y1, x2, y2});
            ClipConvex(piece, clipper->scratch, clipper->scratchOut);
            const size_t points = clipper->scratch.size() / 2;
            if (points < 3) continue;
            const size_t first = clipper->clippedVertices.size() / 2;
            // Checked before anything is added, so positions, uvs and indices stay in step and
            // what was already clipped is kept.
            if (first + points > kMaxClippedVertices) return;
            for (size_t p = 0; p < points; ++p) {
                const float px = clipper->scratch[p * 2], py = clipper->scratch[p * 2 + 1];
                // Barycentric weights of the point in the original triangle.
                const double w1 = SignedTurn(x0, y0, px, py, x2, y2) / det;
                // For (0,0), (4,0), (0,4) and point (1,2), det is 16, w1 is 4 / 16 = 0.25, w2 is 8
                // / 16 = 0.5 and w0 is the remaining 0.25.
                const double w2 = SignedTurn(x0, y0, x1, y1, px, py) / det;
                const double w0 = 1 - w1 - w2;
                clipper->clippedVertices.push_back(px);
                clipper->clippedVertices.push_back(py);
                clipper->clippedUVs.push_back(static_cast<float>(uvs[i0 * stride] * w0 + uvs[i1 * stride] * w1 +
                                                                 uvs[i2 * stride] * w2));
                clipper->clippedUVs.push_back(static_cast<float>(
                    uvs[i0 * stride + 1] * w0 + uvs[i1 * stride + 1] * w1 + uvs[i2 * stride + 1] * w2));
            }
            // The cut shape is convex, so a fan from its first point fills it: five points from 10
            // give 10 11 12, 10 12 13 and 10 13 14.
            for (size_t p = 1; p + 1 < points; ++p) {
                clipper->clippedTriangles.push_back(static_cast<unsigned short>(first));
                clipper->clippedTriangles.push_back(static_cast<unsigned short>(first + p));
                clipper->clippedTriangles.push_back(static_cast<unsigned short>(first + p + 1));
            }
        }
    }
}
