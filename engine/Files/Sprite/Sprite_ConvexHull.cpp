// The convex hull of a frame: two candidate points per pixel row (its
// outermost visible pixels), ordered by angle around the first, a Graham
// scan, then the shortest edges merged while the hull has too many points.

#include "engine/Files/Sprite/Sprite_ConvexHull.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Outlines the visible pixels of one sprite frame with a convex polygon. Candidates collects the
// end pixels of each row from the bottom up, so the first point lies on the lowest visible row and
// the others are level with it or higher. Sprite_ComputeConvexHull sorts them by angle around that
// point and lets a stack drop those that make no proper turn. Reduce runs last, and only when the
// caller set a limit that the hull exceeds.
constexpr float kFirstKey = 8.0f;                 // above any angle: the first point leads
constexpr float kSameRowKey = -6.2831855f;        // -2 pi: its own row comes last

float SquaredLength(const HullPoint& a, const HullPoint& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

std::vector<HullPoint> Candidates(const CBitmap32& bitmap, int32_t originX, int32_t originY)
{
    std::vector<HullPoint> points;
    uint32_t size = 0;
    const uint32_t* pixels = bitmap.GetData(&size);
    if (pixels == nullptr) return points;
    const int32_t w = bitmap.GetWidth(), h = bitmap.GetHeight();
    for (int32_t y = h - 1; y >= 0; --y) {
        const uint32_t* row = pixels + int64_t{y} * w;
        int32_t left = -1, right = -1;
        for (int32_t x = 0; x < w; ++x) {
            // The top byte of a pixel is its alpha, so even a faint pixel counts as visible.
            if ((row[x] >> 24) == 0) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left < 0) continue;
        const auto py = float(int64_t{y} - originY);
        // The right end goes in before the left, which makes points[0] the rightmost pixel of the
        // lowest visible row. A row with one visible pixel gives one point, not two equal ones.
        if (left != right) points.push_back(HullPoint{float(int64_t{right} - originX), py});
        points.push_back(HullPoint{float(int64_t{left} - originX), py});
    }
    return points;
}

// The caller passes a limit of at least 1 and a longer hull, so each pass has two points to join.
// A square (4,4), (4,0), (0,0), (0,4) cut to three has four edges of 16; the first wins the tie
// and becomes (4,2). Midpoints cut corners, so the reduced shape may leave visible pixels outside.
void Reduce(std::vector<HullPoint>* hull, size_t maxPoints)
{
    std::vector<HullPoint>& p = *hull;
    std::vector<float> edges(p.size());
    for (size_t i = 0; i < p.size(); ++i) edges[i] = SquaredLength(p[i], p[(i + 1) % p.size()]);
    while (p.size() > maxPoints) {
        const size_t e = size_t(std::min_element(edges.begin(), edges.end()) - edges.begin());
        const size_t n = p.size();
        const size_t next = (e + 1) % n;
        const HullPoint mid{(p[e].x + p[next].x) / 2, (p[e].y + p[next].y) / 2};
        size_t at;
        if (next == 0) {
            // The last edge: the last point moves, point 0 goes.
            p[e] = mid;
            p.erase(p.begin());
            edges.erase(edges.begin() + std::ptrdiff_t(e));
            at = e - 1;
        } else {
            p[e] = mid;
            p.erase(p.begin() + std::ptrdiff_t(next));
            edges.erase(edges.begin() + std::ptrdiff_t(e));
            at = e;
        }
        // The two edges that now meet at the midpoint.
        const size_t m = p.size();
        const size_t before = (at + m - 1) % m;
        edges[before] = SquaredLength(p[before], p[at]);
        edges[at] = SquaredLength(p[at], p[(at + 1) % m]);
    }
}

} // namespace

std::vector<HullPoint> Sprite_ComputeConvexHull(int32_t spriteIndex, int32_t maxPoints, int32_t subimg)
{
    std::vector<HullPoint> hull;
    CSprite* sprite = Sprite_Get(spriteIndex);
    if (sprite == nullptr) return hull;
    if (sprite->bitmapCount == 0) sprite->GenerateFrameBitmaps();
    if (subimg < 0 || subimg >= sprite->frameCount || sprite->bitmaps == nullptr || subimg >= sprite->bitmapCount ||
        sprite->bitmaps[subimg] == nullptr)
        return hull;
    std::vector<HullPoint> points = Candidates(*sprite->bitmaps[subimg], sprite->originX, sprite->originY);
    if (points.empty()) return hull;

    const HullPoint first = points[0];
    std::vector<std::pair<float, HullPoint>> keyed;
    keyed.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const HullPoint& q = points[i];
        // With y growing downwards, points in higher rows have angles between -pi and 0, so 8
        // sorts before them and -2 pi after them.
        const float key = i == 0 ? kFirstKey
                                 : (q.y == first.y ? kSameRowKey : std::atan2(q.y - first.y, q.x - first.x));
        keyed.emplace_back(key, q);
    }
    // Equal keys keep their candidate order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    for (const auto& [key, r] : keyed) {
        while (hull.size() >= 2) {
            const HullPoint& a = hull[hull.size() - 2];
            const HullPoint& b = hull.back();
            // Only a negative cross product keeps b. Zero means that a, b and r lie on one line,
            // and b goes: for (4,4), (4,3), (4,2) it is 0, so (4,3) is dropped. This relies on
            // points at the same angle arriving nearest first, as the bottom-up candidates do.
            if ((r.y - b.y) * (b.x - a.x) - (b.y - a.y) * (r.x - b.x) < 0) break;
            hull.pop_back();
        }
        hull.push_back(r);
    }
    if (maxPoints > 0 && hull.size() > size_t(maxPoints)) Reduce(&hull, size_t(maxPoints));
    return hull;
}
