/*
 * Answers each precise collision question by brute force, as a yardstick for the real tests. A
 * question first rejects placements that cannot be mapped, then offers every candidate pixel to a
 * visitor, which applies the walk's range, maps the pixel into sprite or tile set space and asks
 * the mask; the first hit ends the search. The second half makes seeded random sprites, placements
 * and tiles as input. The families differ on purpose in angle threshold, rounding and half-pixel
 * shift, and those differences are part of the expected answer, so they must not be unified.
 */
#pragma once
// A brute-force model of the precise collision tests and a seeded set of
// random cases for it. The model visits every pixel (centre or whole, per
// family) of the union of both shapes' boxes, applies each rule of the walk
// to that pixel (inside the walked range, inside the shape, inside the
// sprite's mask rectangle), maps it with the room-to-sprite formula, and asks
// the sprite's mask; no range is narrowed and nothing is computed once for
// many pixels. Shared by the collision tests and the collision benchmark.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Collision.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "tests/support/SpriteMasks.h"

namespace collision_reference {

// Single precision on purpose: Local works in float, and a double here would round border pixels
// differently.
constexpr float kPi = 3.1415927f;
// Used by the point, line and whole-pixel questions. The centre-based ones compare the angle with
// g_CompareEpsilon instead.
constexpr double kSmallAngle = 0.0001;

// The room-to-sprite formula of one placement.
inline void Local(const CSprite* s, float x, float y, float xscale, float yscale, float angle, bool rotated, float px,
                  float py, float* lx, float* ly)
{
    // Undoes the placement in reverse: take off the position, turn back, divide by the scale, add
    // the origin. The scales must not be zero, which Usable ensures.
    const float dx = px - x;
    const float dy = py - y;
    // The caller decides what counts as rotated, since the threshold differs by family. Example
    // without rotation: x = 10, xscale = 2, originX = 3 and px = 14 give 4 / 2 + 3 = 5.
    if (!rotated) {
        *lx = dx / xscale + float(s->originX);
        *ly = dy / yscale + float(s->originY);
        return;
    }
    // Angles run counter-clockwise on a screen whose y grows downwards, hence the minus. At 90
    // degrees c is about 0 and sn about -1, so a point 5 above the position (dx = 0, dy = -5) maps
    // to 5 right of the origin.
    const float theta = -angle * kPi / 180.0f;
    const float c = std::cos(theta), sn = std::sin(theta);
    *lx = (dx * c + dy * sn) / xscale + float(s->originX);
    *ly = (dy * c - dx * sn) / yscale + float(s->originY);
}

// Nine-slice sprites are bounded by the whole image, others by the mask box. The box names its
// last pixel, hence the + 1: bboxRight = 7 admits lx up to just below 8.
inline bool InMaskRect(const CSprite* s, float lx, float ly)
{
    if (s->NineSliceEnabled()) return lx >= 0 && lx < float(s->width) && ly >= 0 && ly < float(s->height);
    return lx >= s->bboxLeft && lx < s->bboxRight + 1 && ly >= s->bboxTop && ly < s->bboxBottom + 1;
}

// The guard at the head of the sprite questions: Local divides by the scales and the mask lookup
// needs a frame. WholePixelSolid has no guard of its own and relies on its callers.
inline bool Usable(const SpritePlacement& p)
{
    return p.sprite != nullptr && p.sprite->frameCount >= 1 && p.xscale != 0 && p.yscale != 0;
}

// Centres k + 0.5 of the union of two spans.
template <typename Visit>
bool CentresOf(double lo1, double hi1, double lo2, double hi2, Visit&& visit)
{
    // One pixel is added on each side so that pixels just outside are offered too and the walk
    // rule has to reject them. Spans 2.3..5 and 4..7.6 give lo = 1 and hi = 9, so the centres 1.5
    // to 8.5 are visited.
    const double lo = std::floor(std::min(lo1, lo2)) - 1, hi = std::ceil(std::max(hi1, hi2)) + 1;
    for (double v = lo + 0.5; v <= hi; v += 1.0)
        if (visit(v)) return true;
    return false;
}

// The same search over whole coordinates: the spans 2.3..5 and 4..7.6 visit 1 to 9. The visitor
// must return false for a pixel outside the walk, because any true ends the search as a hit.
template <typename Visit>
bool WholeOf(double lo1, double hi1, double lo2, double hi2, Visit&& visit)
{
    const double lo = std::floor(std::min(lo1, lo2)) - 1, hi = std::ceil(std::max(hi1, hi2)) + 1;
    for (double v = lo; v <= hi; v += 1.0)
        if (visit(v)) return true;
    return false;
}

// The walk starts at the centre of the pixel that holds lo, even when lo lies past that centre: lo
// = 3.8 still admits 3.5. It ends before ceil(hi), so hi = 6.2 admits 6.5 while hi = 6 stops at
// 5.5.
inline bool InCentreWalk(double v, double lo, double hi, bool inclusive = false)
{
    return v >= std::floor(lo) + 0.5 && (inclusive ? v <= std::ceil(hi) : v < std::ceil(hi));
}

// Both ends are cut towards zero and both count: lo = -1.5 starts at -1, and hi = 4.9 ends at 4.
// When lo ends up above hi nothing passes.
inline bool InWholeWalk(double v, double lo, double hi)
{
    return v >= std::trunc(lo) && v <= std::trunc(hi);
}

// Two sprites collide when one pixel centre in the overlap of their boxes is solid in both masks.
inline bool SpriteSprite(const SpritePlacement& a, const SpritePlacement& b)
{
    if (!Usable(a) || !Usable(b)) return false;
    const double eps = g_CompareEpsilon;
    // Rotation is judged for each sprite alone, unlike in SpriteSpriteWholePixel, where one turned
    // sprite changes the formula for both.
    const bool ra = std::fabs(a.angle) > eps, rb = std::fabs(b.angle) > eps;
    const uint8_t* ma = a.sprite->GetCollisionMask(a.frame);
    const uint8_t* mb = b.sprite->GetCollisionMask(b.frame);
    const double loX = std::max(a.box.left, b.box.left), hiX = std::min(a.box.right, b.box.right);
    const double loY = std::max(a.box.top, b.box.top), hiY = std::min(a.box.bottom, b.box.bottom);
    return CentresOf(a.box.left, a.box.right, b.box.left, b.box.right, [&](double x) {
        return CentresOf(a.box.top, a.box.bottom, b.box.top, b.box.bottom, [&](double y) {
            if (!InCentreWalk(x, loX, hiX) || !InCentreWalk(y, loY, hiY)) return false;
            float ax, ay, bx, by;
            Local(a.sprite, a.x, a.y, a.xscale, a.yscale, a.angle, ra, float(x), float(y), &ax, &ay);
            Local(b.sprite, b.x, b.y, b.xscale, b.yscale, b.angle, rb, float(x), float(y), &bx, &by);
            return InMaskRect(a.sprite, ax, ay) && a.sprite->PointInMask(ax, ay, ma, a.xscale, a.yscale, false) &&
                   InMaskRect(b.sprite, bx, by) && b.sprite->PointInMask(bx, by, mb, b.xscale, b.yscale, false);
        });
    });
}

// The whole-pixel form of the same question, with three ways to map a pixel: rounded position
// only, scaled, or turned.
inline bool SpriteSpriteWholePixel(const SpritePlacement& a, const SpritePlacement& b)
{
    if (!Usable(a) || !Usable(b)) return false;
    const double eps = g_CompareEpsilon;
    auto within = [eps](double v, double c) { return v >= c - eps && v <= c + eps; };
    // The short formula holds only when neither sprite is turned or scaled; one scaled sprite
    // sends both through Local.
    const bool plain = within(a.angle, 0) && within(b.angle, 0) && within(a.xscale, 1) && within(a.yscale, 1) &&
                       within(b.xscale, 1) && within(b.yscale, 1);
    const bool rotated = !within(a.angle, 0) || !within(b.angle, 0);
    const uint8_t* ma = a.sprite->GetCollisionMask(a.frame);
    const uint8_t* mb = b.sprite->GetCollisionMask(b.frame);
    const double loX = std::max(a.box.left, b.box.left), hiX = std::min(a.box.right, b.box.right);
    const double loY = std::max(a.box.top, b.box.top), hiY = std::min(a.box.bottom, b.box.bottom);
    auto side = [&](const SpritePlacement& p, const uint8_t* m, float x, float y) {
        if (plain) {
            // nearbyint rounds halves to even in the default rounding mode, so x = 2.5 counts as 2
            // and 3.5 as 4. With originX = 3, position 2.5 and pixel 4 the column is 3 - 2 + 4 =
            // 5.
            const float lx = float(p.sprite->originX) - std::nearbyint(p.x) + x;
            const float ly = float(p.sprite->originY) - std::nearbyint(p.y) + y;
            return p.sprite->PointInMask(lx, ly, m, 1, 1, false);
        }
        // A mirrored sprite is moved back by one pixel so that its first column lies just before
        // the position. With xscale = -1, x = 10 and origin 0, pixel 9 maps to (9 - 9) / -1 = 0;
        // without the shift it would map to column 1.
        const float rx = p.xscale < 0 ? p.x - 1 : p.x, ry = p.yscale < 0 ? p.y - 1 : p.y;
        float lx, ly;
        Local(p.sprite, rx, ry, p.xscale, p.yscale, p.angle, rotated, x, y, &lx, &ly);
        // The image bounds are checked here only when the pair counts as turned; in the other
        // cases the point goes straight to PointInMask.
        if (rotated && !(lx >= 0 && lx < float(p.sprite->width) && ly >= 0 && ly < float(p.sprite->height)))
            return false;
        return p.sprite->PointInMask(lx, ly, m, p.xscale, p.yscale, false);
    };
    return WholeOf(a.box.left, a.box.right, b.box.left, b.box.right, [&](double x) {
        return WholeOf(a.box.top, a.box.bottom, b.box.top, b.box.bottom, [&](double y) {
            if (!InWholeWalk(x, loX, hiX) || !InWholeWalk(y, loY, hiY)) return false;
            return side(a, ma, float(x), float(y)) && side(b, mb, float(x), float(y));
        });
    });
}

// Tests one point without consulting the placement's box or the mask rectangle; the mask alone
// decides.
inline bool SpritePoint(const SpritePlacement& s, float px, float py, bool whole)
{
    if (!Usable(s)) return false;
    float lx, ly;
    // Moving the sprite back by half a pixel equals testing the pixel's centre: a sprite at 10
    // with origin 0 and scale 1 maps px = 10 to 0.5.
    const float x = whole ? s.x - 0.5f : s.x, y = whole ? s.y - 0.5f : s.y;
    Local(s.sprite, x, y, s.xscale, s.yscale, s.angle, std::fabs(s.angle) >= kSmallAngle, px, py, &lx, &ly);
    return s.sprite->PointInMask(lx, ly, s.sprite->GetCollisionMask(s.frame), s.xscale, s.yscale, true);
}

inline bool SpriteRect(const SpritePlacement& s, float left, float top, float right, float bottom)
{
    if (!Usable(s)) return false;
    const bool rotated = std::fabs(s.angle) > g_CompareEpsilon;
    const uint8_t* m = s.sprite->GetCollisionMask(s.frame);
    const double loX = std::max(s.box.left, left), hiX = std::min(s.box.right, right);
    const double loY = std::max(s.box.top, top), hiY = std::min(s.box.bottom, bottom);
    return CentresOf(s.box.left, s.box.right, left, right, [&](double x) {
        return CentresOf(s.box.top, s.box.bottom, top, bottom, [&](double y) {
            const auto px = float(x), py = float(y);
            if (!InCentreWalk(x, loX, hiX) || !InCentreWalk(y, loY, hiY)) return false;
            // The walk may start on a centre outside the rectangle, so the exact edges are tested
            // as well: left = 3.8 lets the walk reach 3.5, which is rejected here. Centres lying
            // on an edge count.
            if (!(px >= left && px <= right && py >= top && py <= bottom)) return false;
            float lx, ly;
            Local(s.sprite, s.x, s.y, s.xscale, s.yscale, s.angle, rotated, px, py, &lx, &ly);
            return InMaskRect(s.sprite, lx, ly) && s.sprite->PointInMask(lx, ly, m, s.xscale, s.yscale, false);
        });
    });
}

// The whole-pixel family's mask question for one pixel.
inline bool WholePixelSolid(const SpritePlacement& s, float x, float y)
{
    const uint8_t* m = s.sprite->GetCollisionMask(s.frame);
    // The scales are compared with exactly 1, without a tolerance, so the slightest scaling takes
    // the full formula.
    if (s.xscale != 1 || s.yscale != 1 || std::fabs(s.angle) >= kSmallAngle) {
        float lx, ly;
        // Rotation is always applied on this path. For a scaled sprite with a tiny angle such as
        // 0.00005 the angle is therefore used, not dropped.
        Local(s.sprite, s.x - 0.5f, s.y - 0.5f, s.xscale, s.yscale, s.angle, true, x, y, &lx, &ly);
        return s.sprite->PointInMask(lx, ly, m, s.xscale, s.yscale, true);
    }
    const float lx = x - (s.x - 0.5f) + float(s.sprite->originX);
    const float ly = y - (s.y - 0.5f) + float(s.sprite->originY);
    return s.sprite->PointInMask(lx, ly, m, s.xscale, s.yscale, false);
}

// Right and bottom belong to the rectangle, so left = right still tests one column.
// SpriteLineWholePixel uses that for straight lines.
inline bool SpriteRectWholePixel(const SpritePlacement& s, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!Usable(s)) return false;
    const double loX = std::max(s.box.left, float(left)), hiX = std::min(s.box.right, float(right));
    const double loY = std::max(s.box.top, float(top)), hiY = std::min(s.box.bottom, float(bottom));
    return WholeOf(s.box.left, s.box.right, left, right, [&](double x) {
        return WholeOf(s.box.top, s.box.bottom, top, bottom, [&](double y) {
            return InWholeWalk(x, loX, hiX) && InWholeWalk(y, loY, hiY) && WholePixelSolid(s, float(x), float(y));
        });
    });
}

inline bool SpriteEllipse(const SpritePlacement& s, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!Usable(s)) return false;
    // Centre and radii come from the edges as given: 0..4 has centre 2 and radius 2. Pixel 2, 0
    // gives 0 + 1 = 1 and counts, while the corner 0, 0 gives 2 and does not.
    const float cx = (float(left) + float(right)) / 2, rx = (float(right) - float(left)) / 2;
    const float cy = (float(top) + float(bottom)) / 2, ry = (float(bottom) - float(top)) / 2;
    const double loX = std::max(s.box.left, float(left)), hiX = std::min(s.box.right, float(right));
    const double loY = std::max(s.box.top, float(top)), hiY = std::min(s.box.bottom, float(bottom));
    return WholeOf(s.box.left, s.box.right, left, right, [&](double x) {
        return WholeOf(s.box.top, s.box.bottom, top, bottom, [&](double y) {
            if (!InWholeWalk(x, loX, hiX) || !InWholeWalk(y, loY, hiY)) return false;
            // With no width or height this is 0 / 0 for the only column or row walked, and since a
            // NaN fails the comparison such an ellipse never hits.
            const float ex = (float(x) - cx) / rx, ey = (float(y) - cy) / ry;
            return ex * ex + ey * ey <= 1 && WholePixelSolid(s, float(x), float(y));
        });
    });
}

// Default lines: the points the walk names, visited over the union of the
// line's and the box's extent and kept when the walk reaches them.
inline bool SpriteLine(const SpritePlacement& s, float x1, float y1, float x2, float y2)
{
    if (!Usable(s)) return false;
    const bool rotated = std::fabs(s.angle) >= kSmallAngle;
    const uint8_t* m = s.sprite->GetCollisionMask(s.frame);
    // A line without length is a point test and must leave before the slope below divides by zero.
    // Only here is the sprite's position cut to whole numbers.
    if (x1 == x2 && y1 == y2) {
        float lx, ly;
        Local(s.sprite, std::trunc(s.x), std::trunc(s.y), s.xscale, s.yscale, s.angle, rotated, x1, y1, &lx, &ly);
        return s.sprite->PointInMask(lx, ly, m, s.xscale, s.yscale, true);
    }
    // The walk follows the longer axis so that no pixel along the line is skipped; a tie goes to
    // x.
    const bool byX = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    // Both coordinates are swapped together, so the walk can run upwards and the line stays the
    // same.
    if (byX ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double a1 = byX ? x1 : y1, a2 = byX ? x2 : y2;
    const double lo = byX ? s.box.left : s.box.top, hi = byX ? s.box.right : s.box.bottom;
    // The start keeps its fraction, and every later sample shares it: a box from 2.25 and a line
    // from 0 sample 2.25, 3.25 and so on.
    const double start = std::max(lo, a1), end = std::min(hi, a2);
    // k begins below zero to offer the samples before the start, which the test below drops. In
    // that example it begins at floor(0 - 2.25) - 1 = -4.
    for (double k = std::floor(std::min(lo, a1) - start) - 1; start + k <= std::max(hi, a2) + 1; k += 1.0) {
        const double v = start + k;
        if (k < 0 || v > end) continue;
        const auto t = float(v);
        // The divisor is the longer axis of a line with length, so it is not zero.
        const float px = byX ? t : x1 + (t - y1) * (x2 - x1) / (y2 - y1);
        const float py = byX ? y1 + (t - x1) * (y2 - y1) / (x2 - x1) : t;
        float lx, ly;
        Local(s.sprite, s.x, s.y, s.xscale, s.yscale, s.angle, rotated, px, py, &lx, &ly);
        if (s.sprite->PointInMask(lx, ly, m, s.xscale, s.yscale, true)) return true;
    }
    return false;
}

// Whole-pixel lines (x1 <= x2): every integer row or column of the union,
// kept when it lies on the line's extent and inside the box.
inline bool SpriteLineWholePixel(const SpritePlacement& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Usable(s)) return false;
    // Straight lines become a rectangle one pixel thick. The y values are sorted here, but x1 <=
    // x2 is the caller's duty: 2, 9 to 2, 4 becomes the rectangle 2, 4, 2, 9.
    if (x1 == x2 || y1 == y2) return SpriteRectWholePixel(s, x1, std::min(y1, y2), x2, std::max(y1, y2));
    // Widened to 64 bits because the difference of two far apart int32 values can overflow. On a
    // tie the line is walked by column.
    const bool byRow = std::llabs(int64_t{x2} - x1) < std::llabs(int64_t{y2} - y1);
    if (byRow) {
        // The ends are swapped as pairs so that the row walk runs from top to bottom and by - ay
        // is positive.
        const int64_t ax = y1 < y2 ? x1 : x2, ay = std::min(y1, y2), bx = y1 < y2 ? x2 : x1, by = std::max(y1, y2);
        return WholeOf(s.box.top, s.box.bottom, ay, by, [&](double y) {
            // The box edges are not truncated here, unlike in InWholeWalk: a box top of 3.5 leaves
            // out row 3.
            if (y < ay || y > by || y < s.box.top || y > s.box.bottom) return false;
            return WholePixelSolid(s, float(ax) + float(int64_t(y) - ay) * float(bx - ax) / float(by - ay), float(y));
        });
    }
    return WholeOf(s.box.left, s.box.right, x1, x2, [&](double x) {
        if (x < x1 || x > x2 || x < s.box.left || x > s.box.right) return false;
        return WholePixelSolid(s, float(x), float(y1) + float(int64_t(x) - x1) * float(int64_t{y2} - y1) / float(int64_t{x2} - x1));
    });
}

// ---- tiles ------------------------------------------------------------------------------------

inline void TileSource(const TileCorners& room, const TileCorners& src, float px, float py, float* sx, float* sy)
{
    // Corner 0 to 1 runs across the tile and corner 0 to 3 down it, so both spans must differ from
    // zero. Mirroring and turning live only in the source corners. If corners 0, 1 and 3 are 0, 16
    // then 0, 0 then 16, 16 in the source, a point 4 to the right in a 16 pixel tile gives sx = 0
    // and sy = 16 - 4 = 12.
    const float du = room.x[1] - room.x[0], dv = room.y[3] - room.y[0];
    *sx = src.x[0] + (px - room.x[0]) * (src.x[1] - src.x[0]) / du + (py - room.y[0]) * (src.x[3] - src.x[0]) / dv;
    *sy = src.y[0] + (px - room.x[0]) * (src.y[1] - src.y[0]) / du + (py - room.y[0]) * (src.y[3] - src.y[0]) / dv;
}

inline bool TileHolds(const CSprite* tileset, const uint8_t* mask, const TileCorners& src, float sx, float sy,
                      bool inclusive)
{
    // Three corners are enough, because corners 0 and 2 are opposite ends of the source rectangle
    // in any orientation.
    const float minX = std::min({src.x[0], src.x[1], src.x[2]}), maxX = std::max({src.x[0], src.x[1], src.x[2]});
    const float minY = std::min({src.y[0], src.y[1], src.y[2]}), maxY = std::max({src.y[0], src.y[1], src.y[2]});
    if (sx < minX || sy < minY) return false;
    // The far edge belongs to the next tile in the image, so it is left out, except for lines,
    // which may end exactly on it.
    if (inclusive ? (sx > maxX || sy > maxY) : (sx >= maxX || sy >= maxY)) return false;
    if (inclusive) {
        // A line point on the far edge is pulled back to the last pixel of this tile, so sx = 16
        // with maxX = 16 reads column 15.
        if (std::trunc(sx) == maxX) sx = maxX - 1;
        if (std::trunc(sy) == maxY) sy = maxY - 1;
    }
    // The scale is 1 because TileSource has already brought the point into tile set pixels.
    return tileset->PointInMask(sx, sy, mask, 1, 1, false);
}

inline bool TileRect(const CSprite* tileset, const uint8_t* mask, const TileCorners& room, const TileCorners& src,
                     float l, float t, float r, float b, bool ellipse)
{
    if (tileset == nullptr || tileset->frameCount < 1) return false;
    const float cx = (l + r) / 2, rx = (r - l) / 2, cy = (t + b) / 2, ry = (b - t) / 2;
    // Written as a negated test so that a zero, negative or NaN radius is refused before the
    // division below.
    if (ellipse && !(rx > 0 && ry > 0)) return false;
    return CentresOf(l, r, room.x[0], room.x[1], [&](double x) {
        return CentresOf(t, b, room.y[0], room.y[3], [&](double y) {
            // For a rectangle the walked range alone decides; unlike in SpriteRect, the centre is
            // not compared with the exact edges again.
            if (!InCentreWalk(x, std::max(l, room.x[0]), std::min(r, room.x[1]), ellipse)) return false;
            if (!InCentreWalk(y, std::max(t, room.y[0]), std::min(b, room.y[3]), ellipse)) return false;
            const auto px = float(x), py = float(y);
            if (ellipse) {
                const float ex = (px - cx) / rx, ey = (py - cy) / ry;
                if (!(ex * ex + ey * ey <= 1)) return false;
            }
            float sx, sy;
            TileSource(room, src, px, py, &sx, &sy);
            return TileHolds(tileset, mask, src, sx, sy, false);
        });
    });
}

inline bool TileLine(const CSprite* tileset, const uint8_t* mask, const TileCorners& room, const TileCorners& src,
                     float x1, float y1, float x2, float y2)
{
    if (tileset == nullptr || tileset->frameCount < 1) return false;
    // Lines ask TileHolds with the inclusive rule, because the walk below may reach the tile's far
    // edge.
    auto hit = [&](float px, float py) {
        float sx, sy;
        TileSource(room, src, px, py, &sx, &sy);
        return TileHolds(tileset, mask, src, sx, sy, true);
    };
    // A single point needs no range check of its own, since TileHolds rejects what falls outside
    // the tile.
    if (x1 == x2 && y1 == y2) return hit(x1, y1);
    const bool byX = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    if (byX ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double lo = byX ? room.x[0] : room.y[0], hi = byX ? room.x[1] : room.y[3];
    const double a1 = byX ? x1 : y1, a2 = byX ? x2 : y2;
    // The start is cut to a whole number, where SpriteLine keeps the fraction. A tile from 2.5 and
    // a line from 0 therefore start at 2, and TileHolds then decides whether that point still lies
    // in the tile.
    const double start = std::trunc(std::max(lo, a1)), end = std::min(hi, a2);
    for (double v = std::floor(std::min(lo, a1)) - 1; v <= std::max(hi, a2) + 1; v += 1.0) {
        if (v < start || v > end || v != start + std::floor(v - start)) continue;
        const auto t = float(v);
        const float px = byX ? t : x1 + (t - y1) * (x2 - x1) / (y2 - y1);
        const float py = byX ? y1 + (t - x1) * (y2 - y1) / (x2 - x1) : t;
        if (hit(px, py)) return true;
    }
    return false;
}

// Both sides must be solid at one centre: the sprite through its own frame mask, the tile through
// tileMask. The caller must pass a valid tileset, as only the sprite is checked first.
inline bool TileSprite(const SpritePlacement& s, const TileCorners& room, const TileCorners& src,
                       const uint8_t* tileMask, const CSprite* tileset)
{
    if (!Usable(s)) return false;
    const bool rotated = std::fabs(s.angle) > g_CompareEpsilon;
    const uint8_t* m = s.sprite->GetCollisionMask(s.frame);
    const double loX = std::max(s.box.left, room.x[0]), hiX = std::min(s.box.right, room.x[1]);
    const double loY = std::max(s.box.top, room.y[0]), hiY = std::min(s.box.bottom, room.y[3]);
    return CentresOf(s.box.left, s.box.right, room.x[0], room.x[1], [&](double x) {
        return CentresOf(s.box.top, s.box.bottom, room.y[0], room.y[3], [&](double y) {
            if (!InCentreWalk(x, loX, hiX) || !InCentreWalk(y, loY, hiY)) return false;
            const auto px = float(x), py = float(y);
            float lx, ly;
            Local(s.sprite, s.x, s.y, s.xscale, s.yscale, s.angle, rotated, px, py, &lx, &ly);
            if (!InMaskRect(s.sprite, lx, ly)) return false;
            // For a precise mask the point must also lie inside the image; the mask rectangle just
            // tested is a separate limit.
            if (s.sprite->GetCollisionKind() == SPRITE_COLLISION_PRECISE &&
                !(lx >= 0 && lx < float(s.sprite->width) && ly >= 0 && ly < float(s.sprite->height)))
                return false;
            if (!s.sprite->PointInMask(lx, ly, m, s.xscale, s.yscale, false)) return false;
            float sx, sy;
            TileSource(room, src, px, py, &sx, &sy);
            return TileHolds(tileset, tileMask, src, sx, sy, false);
        });
    });
}

// ---- random cases -----------------------------------------------------------------------------

// Sprites of random pixels, masks of every shape, nine-slice on some.
struct SpritePool {
    std::vector<std::unique_ptr<CSprite>> sprites;
    std::vector<CNineSliceData*> nineSlices; // the collector's once attached; kept for the pool's life

    // Sides from 3 to maxSide pixels.
    explicit SpritePool(uint32_t seed, int count = 16, int32_t maxSide = 24)
    {
        // All choices draw from this one generator, so adding, removing or moving a draw changes
        // every case after it.
        std::mt19937 rng(seed);
        // With maxSide = 24 the remainder is 0 to 21 and the sides run from 3 to 24. maxSide must
        // be at least 3, or the modulus would be zero.
        const auto sides = uint32_t(maxSide - 2);
        for (int i = 0; i < count; ++i) {
            const int32_t w = 3 + int32_t(rng() % sides), h = 3 + int32_t(rng() % sides);
            const int32_t frames = 1 + int32_t(rng() % 3);
            std::vector<std::vector<uint32_t>> pixels(size_t(frames), std::vector<uint32_t>(size_t(w) * h));
            for (auto& f : pixels) {
                const float cx = float(rng() % uint32_t(w)), cy = float(rng() % uint32_t(h));
                const float r = 1.5f + float(rng() % 10);
                for (int32_t y = 0; y < h; ++y)
                    for (int32_t x = 0; x < w; ++x) {
                        const float d = std::hypot(float(x) - cx, float(y) - cy);
                        // A round blob: alpha is 255 at its centre, falls to about 55 at the rim
                        // and is 0 outside.
                        uint32_t alpha = d < r ? 255u - uint32_t(d / r * 200.0f) : 0u;
                        // About one pixel in seven gets a random alpha instead, which puts holes
                        // in the blob and specks around it.
                        if (rng() % 7 == 0) alpha = rng() % 256;
                        f[size_t(y) * w + x] = (alpha << 24) | 0x00406080u;
                    }
            }
            std::unique_ptr<CSprite> s = sprite_masks::BitmapSprite(pixels, w, h);
            // The origin may lie up to three pixels outside the image: for w = 10 it runs from -3
            // to 12.
            s->originX = int32_t(rng() % uint32_t(w + 6)) - 3;
            s->originY = int32_t(rng() % uint32_t(h + 6)) - 3;
            // Precise is listed twice, so it is drawn two times in five.
            const int32_t shapes[] = {SPRITE_MASK_PRECISE, SPRITE_MASK_PRECISE, SPRITE_MASK_ELLIPSE,
                                      SPRITE_MASK_DIAMOND, SPRITE_MASK_RECTANGLE};
            const int32_t shape = shapes[rng() % 5];
            const int32_t mode = int32_t(rng() % 3);
            // The manual box may reach past the image, and on a small sprite its right side may
            // lie left of its left side: w = 3 allows left = 3 with right = -1.
            const SpriteMaskBox manual{float(int32_t(rng() % 6) - 2), float(int32_t(rng() % 6) - 2),
                                       float(w - 4 + int32_t(rng() % 6)), float(h - 4 + int32_t(rng() % 6))};
            // The last argument is shifted into the top byte, where the pixels above carry their
            // alpha.
            s->CreateCollisionMask(rng() % 2 == 0, mode, manual, shape, uint32_t(rng() % 200) << 24);
            if (rng() % 4 == 0) {
                auto* nine = new CNineSliceData();
                nine->enabled = true;
                // Each border is at most half the side, so two opposite borders never exceed it: w
                // = 5 allows 0 to 2 each.
                nine->left = int32_t(rng() % uint32_t(w / 2 + 1));
                nine->right = int32_t(rng() % uint32_t(w / 2 + 1));
                nine->top = int32_t(rng() % uint32_t(h / 2 + 1));
                nine->bottom = int32_t(rng() % uint32_t(h / 2 + 1));
                for (int32_t& mode5 : nine->tileModes) mode5 = int32_t(rng() % 5);
                s->nineSlice = nine;
                nineSlices.push_back(nine);
            }
            sprites.push_back(std::move(s));
        }
    }
    ~SpritePool()
    {
        // Runs before the members are destroyed, so the sprites' destructors find no nine-slice
        // data attached.
        for (auto& s : sprites) s->nineSlice = nullptr;
    }
};

// A value listed more than once is drawn more often, and the list must not be empty.
inline float Pick(std::mt19937& rng, std::initializer_list<float> values)
{
    return *(values.begin() + rng() % values.size());
}

// A placement near the origin with a box around its turned mask rectangle,
// grown or shrunk by up to two pixels so the walk's bounds are exercised.
inline SpritePlacement RandomPlacement(std::mt19937& rng, const SpritePool& pool, bool whole)
{
    // The placement only borrows the sprite, so the pool must outlive it.
    const CSprite* s = pool.sprites[rng() % pool.sprites.size()].get();
    std::uniform_real_distribution<float> pos(-12, 36);
    SpritePlacement p{};
    p.sprite = s;
    // Frames run from -4 to 4 while sprites have one to three, so negative and too large frames
    // are covered as well.
    p.frame = int32_t(rng() % 9) - 4;
    p.x = whole ? std::nearbyint(pos(rng)) : pos(rng);
    p.y = whole ? std::nearbyint(pos(rng)) : pos(rng);
    p.xscale = Pick(rng, {1, 1, -1, 0.5f, 2, 1.37f, -0.8f, 3});
    p.yscale = Pick(rng, {1, 1, -1, 0.5f, 2, 0.75f, -1.6f});
    // 0.00005 lies below kSmallAngle, so it checks that the point and line questions treat it as
    // not turned. The random angle is drawn even when another entry is picked, which keeps the
    // number of draws constant.
    p.angle = Pick(rng, {0, 0, 0, 0.00005f, 30, 90, 180, -45.5f, 270, float(rng() % 360)});
    // The box: the turned corners of the image plus a margin.
    const double a = -double(p.angle) * 3.14159265358979 / 180.0;
    const double c = std::cos(a), sn = std::sin(a);
    double l = 1e30, t = 1e30, r = -1e30, b = -1e30;
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the left or right side and bit 1 the top or bottom, which gives the
        // four corners.
        const double lx = ((k & 1) ? s->width : 0) - s->originX, ly = ((k & 2) ? s->height : 0) - s->originY;
        const double sx = lx * p.xscale, sy = ly * p.yscale;
        // The forward turn, the inverse of the one in Local, so the box surrounds the pixels that
        // Local maps into the image.
        const double rx = p.x + sx * c - sy * sn, ry = p.y + sx * sn + sy * c;
        l = std::min(l, rx);
        r = std::max(r, rx);
        t = std::min(t, ry);
        b = std::max(b, ry);
    }
    std::uniform_real_distribution<double> margin(-2, 2);
    // Each edge gets its own margin, so a tiny sprite can end up with left past right: 3 pixels at
    // scale 0.5 are only 1.5 wide.
    p.box = SpriteCollisionBox{float(l + margin(rng)), float(t + margin(rng)), float(r + margin(rng)),
                               float(b + margin(rng))};
    if (whole) {
        p.box = SpriteCollisionBox{std::round(p.box.left), std::round(p.box.top), std::round(p.box.right),
                                   std::round(p.box.bottom)};
    }
    return p;
}

// A tile set image with a precise mask, 3 x 2 tiles of 16 x 16.
inline std::unique_ptr<CSprite> TileSetSprite(uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint32_t> pixels(48 * 32);
    // About one pixel in three is opaque, so hits and misses both stay common within a tile.
    for (uint32_t& p : pixels) p = rng() % 3 == 0 ? 0xFF000000u : 0u;
    std::unique_ptr<CSprite> s = sprite_masks::BitmapSprite({pixels}, 48, 32);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    return s;
}

// Tile index 0..5 placed at (x, y), mirrored, flipped and rotated as asked.
inline void RandomTile(std::mt19937& rng, TileCorners* room, TileCorners* source)
{
    // x runs from -8 to 31 and gets an extra half in about half the cases, so tile edges also fall
    // on pixel centres; y stays whole.
    const float x = float(int32_t(rng() % 40) - 8) + (rng() % 2 ? 0.5f : 0.0f), y = float(int32_t(rng() % 40) - 8);
    *room = TileCorners{{x, x + 16, x + 16, x}, {y, y, y + 16, y + 16}};
    const uint32_t index = rng() % 6;
    // Index 4 is column 1 of row 1, so its source square runs from 16 to 32 on both axes.
    float l = float(index % 3) * 16, r = l + 16, t = float(index / 3) * 16, b = t + 16;
    // Swapping the edges mirrors or flips the tile without touching its place in the room.
    if (rng() % 2) std::swap(l, r);
    if (rng() % 2) std::swap(t, b);
    // The turned order gives the room's top left corner the source's bottom left and its top right
    // the source's top left, which is a quarter turn clockwise.
    if (rng() % 2) *source = TileCorners{{l, l, r, r}, {b, t, t, b}};
    else *source = TileCorners{{l, r, r, l}, {t, t, b, b}};
}

} // namespace collision_reference
