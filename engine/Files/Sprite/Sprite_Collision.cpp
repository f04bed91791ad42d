// The pixel walks of precise collisions: each walk covers the pixels both
// shapes' boxes share, carries each into the sprite's image (undoing
// position, origin, scale and rotation, or a tile's placement), and stops at
// the first pixel both masks hold.
//
// Every local point is computed from its pixel with the same float
// operations, never advanced by steps, so a walk and a pixel-by-pixel check
// of the same rules agree bit for bit.

#include "engine/Files/Sprite/Sprite_Collision.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Mask.h"

namespace {

constexpr float kPi = 3.1415927f;
// Below this angle the point, line, whole-pixel rectangle and ellipse tests
// do not rotate; the others use the comparison epsilon.
constexpr double kSmallAngle = 0.0001;

double Epsilon()
{
    return g_CompareEpsilon;
}

bool Truncate(double v, int32_t* out)
{
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

// The same bounds for a float, tested without widening it: -2^31 is a float
// and none lies between it and -2^31 - 1.
bool Truncate(float v, int32_t* out)
{
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

// Room point to sprite-local point for one placement.
struct LocalMap {
    float x, y, xscale, yscale, cosine, sine, originX, originY;
    bool rotated;

    void Map(float px, float py, float* lx, float* ly) const
    {
        const float dx = px - x;
        const float dy = py - y;
        if (rotated) {
            *lx = (dx * cosine + dy * sine) / xscale + originX;
            *ly = (dy * cosine - dx * sine) / yscale + originY;
        } else {
            *lx = dx / xscale + originX;
            *ly = dy / yscale + originY;
        }
    }
};

LocalMap MakeMap(const CSprite* s, float x, float y, float xscale, float yscale, float angle, bool rotated)
{
    // An unturned map never reads its cosine and sine.
    const float theta = -angle * kPi / 180.0f;
    const float cosine = rotated ? std::cos(theta) : 1.0f, sine = rotated ? std::sin(theta) : 0.0f;
    return LocalMap{x, y, xscale, yscale, cosine, sine, float(s->originX), float(s->originY), rotated};
}

// [left, right) x [top, bottom) in sprite pixels.
struct LocalRect {
    float left, top, right, bottom;
    bool HasX(float v) const { return v >= left && v < right; }
    bool HasY(float v) const { return v >= top && v < bottom; }
};

LocalRect MaskRect(const CSprite* s)
{
    if (s->NineSliceEnabled()) return LocalRect{0, 0, float(s->width), float(s->height)};
    return LocalRect{s->bboxLeft, s->bboxTop, s->bboxRight + 1, s->bboxBottom + 1};
}

// The mask of one frame, read as CSprite::PointInMask reads it, with the
// layout worked out once per test.
struct MaskProbe {
    const CSprite* sprite;
    const uint8_t* bits;
    float xscale, yscale;
    SpriteMaskLayout layout;
    bool laidOut;
    bool nineSlice;

    MaskProbe(const CSprite* s, const uint8_t* maskBits, float xs, float ys)
        : sprite(s), bits(maskBits), xscale(xs), yscale(ys), layout{}, laidOut(false), nineSlice(false)
    {
        if (s == nullptr) return;
        laidOut = SpriteMask_Layout(s->maskBox, &layout);
        nineSlice = s->NineSliceEnabled();
    }

    bool Solid(float x, float y, bool floorFirst) const
    {
        if (bits == nullptr) return true;
        if (nineSlice) return sprite->PointInMask(x, y, bits, xscale, yscale, floorFirst);
        if (floorFirst) {
            x = std::floor(x);
            y = std::floor(y);
        }
        int32_t px = 0, py = 0;
        if (!laidOut || !Truncate(x, &px) || !Truncate(y, &py)) return false;
        const int64_t column = int64_t{px} - layout.left;
        const int64_t row = int64_t{py} - layout.top;
        if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return false;
        return SpriteMask_Bit(bits, layout, static_cast<int32_t>(column), static_cast<int32_t>(row));
    }
};

// The probe lays out the mask box, which the frame's stored mask is found by
// as well: it is laid out once for both.
MaskProbe Probe(const SpritePlacement& p)
{
    MaskProbe probe(p.sprite, nullptr, p.xscale, p.yscale);
    probe.bits = p.sprite->GetCollisionMask(p.frame, probe.layout, probe.laidOut);
    return probe;
}

bool Usable(const SpritePlacement& p)
{
    return p.sprite != nullptr && p.sprite->frameCount >= 1 && p.xscale != 0 && p.yscale != 0;
}

// Pixel centres from floor(lo) + 0.5 while below ceil(hi) (or up to it,
// inclusive). False when the range is empty or not a number.
struct CentreSpan {
    double first, end;
    bool inclusive;
    bool Has(double v) const { return inclusive ? v <= end : v < end; }
};

CentreSpan Centres(double lo, double hi, bool inclusive = false)
{
    return CentreSpan{std::floor(lo) + 0.5, std::ceil(hi), inclusive};
}

// How many centres the span's steps by one from first reach, counting no
// further than limit + 1. Below 2^51 every step is exact and end - first is
// a whole number less a half (first is a whole number and a half, end whole), so
// the count is that number, inclusive or not; larger or non-finite spans are
// stepped through.
int32_t CentreCount(const CentreSpan& span, int32_t limit)
{
    constexpr double kExactSteps = 2251799813685248.0; // 2^51
    if (std::fabs(span.first) < kExactSteps && std::fabs(span.end) < kExactSteps) {
        const double whole = span.end - span.first + 0.5;
        return whole > 0 ? static_cast<int32_t>(std::min(whole, double(limit) + 1)) : 0;
    }
    int32_t count = 0;
    for (double v = span.first; span.Has(v) && count <= limit; v += 1.0) ++count;
    return count;
}

// Integers from int(lo) to int(hi), inclusive.
bool WholeSpan(double lo, double hi, int32_t* first, int32_t* last)
{
    return Truncate(lo, first) && Truncate(hi, last) && *first <= *last;
}

// ---- tiles ------------------------------------------------------------------------------------

struct TileMap {
    const TileCorners& room;
    const TileCorners& source;
    float du, dv;     // room width and height of the tile
    float minX, maxX, minY, maxY; // the source box spanned by TL', TR' and BR'

    bool Valid() const { return du != 0 && dv != 0; }

    void Map(float px, float py, float* sx, float* sy) const
    {
        const float ox = px - room.x[0];
        const float oy = py - room.y[0];
        *sx = source.x[0] + ox * (source.x[1] - source.x[0]) / du + oy * (source.x[3] - source.x[0]) / dv;
        *sy = source.y[0] + ox * (source.y[1] - source.y[0]) / du + oy * (source.y[3] - source.y[0]) / dv;
    }
    bool InSource(float sx, float sy) const { return sx >= minX && sx < maxX && sy >= minY && sy < maxY; }
    bool InSourceInclusive(float sx, float sy) const { return sx >= minX && sx <= maxX && sy >= minY && sy <= maxY; }
};

TileMap MakeTileMap(const TileCorners& room, const TileCorners& source)
{
    TileMap m{room, source, room.x[1] - room.x[0], room.y[3] - room.y[0], 0, 0, 0, 0};
    m.minX = std::min({source.x[0], source.x[1], source.x[2]});
    m.maxX = std::max({source.x[0], source.x[1], source.x[2]});
    m.minY = std::min({source.y[0], source.y[1], source.y[2]});
    m.maxY = std::max({source.y[0], source.y[1], source.y[2]});
    return m;
}

bool TileUsable(const CSprite* tileset)
{
    return tileset != nullptr && tileset->frameCount >= 1;
}

// The rectangle and ellipse walks over a tile.
template <typename Keep>
bool TileWalk(const CSprite* tileset, const uint8_t* tileMask, const TileCorners& room, const TileCorners& source,
              float left, float top, float right, float bottom, bool inclusive, Keep&& keep)
{
    if (!TileUsable(tileset)) return false;
    const TileMap map = MakeTileMap(room, source);
    if (!map.Valid()) return false;
    const MaskProbe tile(tileset, tileMask, 1, 1);
    const CentreSpan xs = Centres(std::max(left, room.x[0]), std::min(right, room.x[1]), inclusive);
    const CentreSpan ys = Centres(std::max(top, room.y[0]), std::min(bottom, room.y[3]), inclusive);
    for (double x = xs.first; xs.Has(x); x += 1.0)
        for (double y = ys.first; ys.Has(y); y += 1.0) {
            const auto px = float(x), py = float(y);
            if (!keep(px, py)) continue;
            float sx, sy;
            map.Map(px, py, &sx, &sy);
            if (map.InSource(sx, sy) && tile.Solid(sx, sy, false)) return true;
        }
    return false;
}

// ---- two unturned sprites -----------------------------------------------------------------

// An unturned sprite's local x depends on the column alone and its local y
// on the row alone, so each column and each row is carried into the mask
// once, with the same float operations the pixel walk uses, and the walk
// itself only reads bits. A placement's pixel is inside when both of its
// axes are.

// Up to this many pixel centres per axis the carried axes live on the stack;
// a wider span takes the pixel walk.
constexpr int32_t kSeparableSpan = 512;

// Where a local coordinate lands in the mask, as MaskProbe::Solid and the
// rectangle test find it: the column (or row) relative to the mask's box,
// -1 when it is outside the rectangle or the mask; 0 stands for every
// inside coordinate of a sprite without mask bits.
int32_t MaskIndex(const MaskProbe& mask, bool inRect, float local, int32_t first, int32_t count)
{
    if (!inRect) return -1;
    if (mask.bits == nullptr) return 0;
    int32_t whole = 0;
    if (!Truncate(local, &whole)) return -1;
    // A layout's count is never negative.
    const int64_t index = int64_t{whole} - first;
    return static_cast<uint64_t>(index) < static_cast<uint64_t>(count) ? static_cast<int32_t>(index) : -1;
}

// The bytes a walk reads a mask's bits from: a sprite without mask bits
// reads one byte with every bit set, whatever its row and column.
struct MaskBytes {
    const uint8_t* bits;
    int32_t rowBytes;

    explicit MaskBytes(const MaskProbe& mask)
    {
        static const uint8_t solid = 0xFF;
        bits = mask.bits != nullptr ? mask.bits : &solid;
        rowBytes = mask.bits != nullptr ? mask.layout.rowBytes : 0;
    }
    int32_t RowOffset(int32_t row) const { return row * rowBytes; }
    int32_t ColumnByte(int32_t column) const { return rowBytes != 0 ? column >> 3 : 0; }
};

// An unturned placement's local coordinate on one axis, as LocalMap::Map
// works it out; with Unscaled (the axis' scale is exactly 1) the division
// is left out, as a quotient by 1 is its dividend, bit for bit. The walk of
// unscaled pairs, the usual collision, then waits on no division.
template <bool Unscaled>
float AxisLocal(float p, float at, float scale, float origin)
{
    if constexpr (Unscaled) {
        return (p - at) + origin;
    } else {
        return (p - at) / scale + origin;
    }
}

// The index tried at a step of a walk over count indices from the middle
// outwards: the middle, the one after it, the one before, and so on.
int32_t MiddleOut(int32_t step, int32_t count)
{
    // Both are never negative: halved and tested for oddness unsigned, as
    // shifts and masks.
    const auto s = static_cast<uint32_t>(step), middle = static_cast<uint32_t>(count) / 2;
    return static_cast<int32_t>((s & 1) == 0 ? middle + s / 2 : middle - (s + 1) / 2);
}

// The walk of Collision_SpriteSprite for two unturned placements without
// nine-slice; -1 when the spans are too wide for it (the pixel walk decides).
template <bool Unscaled>
int32_t UnturnedSpriteSprite(const LocalMap& mapA, const LocalMap& mapB, const LocalRect& rectA,
                             const LocalRect& rectB, const MaskProbe& maskA, const MaskProbe& maskB,
                             const CentreSpan& xs, const CentreSpan& ys)
{
    // A mask without a layout holds no pixel.
    if ((maskA.bits != nullptr && !maskA.laidOut) || (maskB.bits != nullptr && !maskB.laidOut)) return 0;
    const MaskBytes bytesA(maskA), bytesB(maskB);
    const int32_t centres = CentreCount(ys, kSeparableSpan);
    if (centres > kSeparableSpan) return -1;
    // The rows inside both placements, as byte offsets into each mask, in the
    // order the walk tries them. They are carried as the walk first reaches
    // them, from the middle outwards as the columns are (each centre first
    // plus a whole number, as below): two shapes that meet mostly do in the
    // middle of their boxes' overlap, within a column's first rows, and the
    // rest are then never worked out.
    int32_t rowsA[kSeparableSpan], rowsB[kSeparableSpan];
    int32_t rows = 0;
    int32_t carried = 0;
    // Carries centres until one is inside both placements; false once every
    // centre has been carried. This and the column test below are built into
    // their callers: called, each reloaded every captured placement, mask and
    // span on every row and column, as much work again as the row or column.
    const auto carryRow = [&]() __attribute__((always_inline)) {
        while (carried < centres) {
            const auto py = float(ys.first + MiddleOut(carried, centres));
            ++carried;
            const float ay = AxisLocal<Unscaled>(py, mapA.y, mapA.yscale, mapA.originY);
            const float by = AxisLocal<Unscaled>(py, mapB.y, mapB.yscale, mapB.originY);
            const int32_t ra = MaskIndex(maskA, rectA.HasY(ay), ay, maskA.layout.top, maskA.layout.height);
            if (ra < 0) continue;
            const int32_t rb = MaskIndex(maskB, rectB.HasY(by), by, maskB.layout.top, maskB.layout.height);
            if (rb < 0) continue;
            rowsA[rows] = bytesA.RowOffset(ra);
            rowsB[rows] = bytesB.RowOffset(rb);
            ++rows;
            return true;
        }
        return false;
    };
    if (!carryRow()) return 0;
    // Whether the column at centre x has a pixel both masks cover.
    const auto columnMeets = [&](double x) __attribute__((always_inline)) {
        const auto px = float(x);
        const float ax = AxisLocal<Unscaled>(px, mapA.x, mapA.xscale, mapA.originX);
        const float bx = AxisLocal<Unscaled>(px, mapB.x, mapB.xscale, mapB.originX);
        const int32_t ca = MaskIndex(maskA, rectA.HasX(ax), ax, maskA.layout.left, maskA.layout.width);
        if (ca < 0) return false;
        const int32_t cb = MaskIndex(maskB, rectB.HasX(bx), bx, maskB.layout.left, maskB.layout.width);
        if (cb < 0) return false;
        const uint8_t* columnA = bytesA.bits + bytesA.ColumnByte(ca);
        const uint8_t* columnB = bytesB.bits + bytesB.ColumnByte(cb);
        const uint8_t bitA = static_cast<uint8_t>(0x80u >> (ca & 7)), bitB = static_cast<uint8_t>(0x80u >> (cb & 7));
        for (int32_t k = 0; k < rows || carryRow(); ++k) {
            if ((columnA[rowsA[k]] & bitA) != 0 && (columnB[rowsB[k]] & bitB) != 0) return true;
        }
        return false;
    };
    const int32_t columns = CentreCount(xs, kSeparableSpan);
    if (columns <= kSeparableSpan) {
        // The answer is the same in any order, and two shapes that meet
        // mostly meet in the middle of their boxes' overlap: the columns are
        // tried from the middle outwards. Each centre is first plus a whole
        // number, as the step by one from first reaches it, exactly.
        for (int32_t step = 0; step < columns; ++step) {
            if (columnMeets(xs.first + MiddleOut(step, columns))) return 1;
        }
        return 0;
    }
    int32_t seen = 0;
    for (double x = xs.first; xs.Has(x); x += 1.0) {
        if (++seen > kSeparableSpan) return -1;
        if (columnMeets(x)) return 1;
    }
    return 0;
}

} // namespace

bool Collision_SpriteSprite(const SpritePlacement& a, const SpritePlacement& b)
{
    if (!Usable(a) || !Usable(b)) return false;
    const double eps = Epsilon();
    const LocalMap mapA = MakeMap(a.sprite, a.x, a.y, a.xscale, a.yscale, a.angle, std::fabs(a.angle) > eps);
    const LocalMap mapB = MakeMap(b.sprite, b.x, b.y, b.xscale, b.yscale, b.angle, std::fabs(b.angle) > eps);
    const LocalRect rectA = MaskRect(a.sprite), rectB = MaskRect(b.sprite);
    const MaskProbe maskA = Probe(a), maskB = Probe(b);
    const CentreSpan xs = Centres(std::max(a.box.left, b.box.left), std::min(a.box.right, b.box.right));
    const CentreSpan ys = Centres(std::max(a.box.top, b.box.top), std::min(a.box.bottom, b.box.bottom));
    if (!mapA.rotated && !mapB.rotated && !maskA.nineSlice && !maskB.nineSlice) {
        const bool unscaled = mapA.xscale == 1.0f && mapA.yscale == 1.0f && mapB.xscale == 1.0f && mapB.yscale == 1.0f;
        const int32_t met = unscaled ? UnturnedSpriteSprite<true>(mapA, mapB, rectA, rectB, maskA, maskB, xs, ys)
                                     : UnturnedSpriteSprite<false>(mapA, mapB, rectA, rectB, maskA, maskB, xs, ys);
        if (met >= 0) return met == 1;
    }
    for (double x = xs.first; xs.Has(x); x += 1.0) {
        const auto px = float(x);
        // Unrotated sprites: the column alone decides the local x.
        float colA = 0, colB = 0, unused;
        if (!mapA.rotated) {
            mapA.Map(px, 0, &colA, &unused);
            if (!rectA.HasX(colA)) continue;
        }
        if (!mapB.rotated) {
            mapB.Map(px, 0, &colB, &unused);
            if (!rectB.HasX(colB)) continue;
        }
        for (double y = ys.first; ys.Has(y); y += 1.0) {
            const auto py = float(y);
            float ax, ay, bx, by;
            mapA.Map(px, py, &ax, &ay);
            if (!rectA.HasX(ax) || !rectA.HasY(ay) || !maskA.Solid(ax, ay, false)) continue;
            mapB.Map(px, py, &bx, &by);
            if (!rectB.HasX(bx) || !rectB.HasY(by) || !maskB.Solid(bx, by, false)) continue;
            return true;
        }
    }
    return false;
}

bool Collision_SpriteSpriteWholePixel(const SpritePlacement& a, const SpritePlacement& b)
{
    if (!Usable(a) || !Usable(b)) return false;
    int32_t x0, x1, y0, y1;
    if (!WholeSpan(std::max(a.box.left, b.box.left), std::min(a.box.right, b.box.right), &x0, &x1)) return false;
    if (!WholeSpan(std::max(a.box.top, b.box.top), std::min(a.box.bottom, b.box.bottom), &y0, &y1)) return false;
    const double eps = Epsilon();
    auto near1 = [eps](float s) { return s >= 1 - eps && s <= 1 + eps; };
    const bool turnedA = !(a.angle >= -eps && a.angle <= eps);
    const bool turnedB = !(b.angle >= -eps && b.angle <= eps);
    const MaskProbe maskA = Probe(a), maskB = Probe(b);
    if (!turnedA && !turnedB && near1(a.xscale) && near1(a.yscale) && near1(b.xscale) && near1(b.yscale)) {
        const float ax = float(a.sprite->originX) - std::nearbyint(a.x), ay = float(a.sprite->originY) - std::nearbyint(a.y);
        const float bx = float(b.sprite->originX) - std::nearbyint(b.x), by = float(b.sprite->originY) - std::nearbyint(b.y);
        const MaskProbe unitA(a.sprite, maskA.bits, 1, 1), unitB(b.sprite, maskB.bits, 1, 1);
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                if (!unitA.Solid(ax + float(x), ay + float(y), false)) continue;
                if (unitB.Solid(bx + float(x), by + float(y), false)) return true;
            }
        return false;
    }
    const bool rotated = turnedA || turnedB;
    const float refAx = a.xscale < 0 ? a.x - 1 : a.x, refAy = a.yscale < 0 ? a.y - 1 : a.y;
    const float refBx = b.xscale < 0 ? b.x - 1 : b.x, refBy = b.yscale < 0 ? b.y - 1 : b.y;
    const LocalMap mapA = MakeMap(a.sprite, refAx, refAy, a.xscale, a.yscale, a.angle, rotated);
    const LocalMap mapB = MakeMap(b.sprite, refBx, refBy, b.xscale, b.yscale, b.angle, rotated);
    const LocalRect imageA{0, 0, float(a.sprite->width), float(a.sprite->height)};
    const LocalRect imageB{0, 0, float(b.sprite->width), float(b.sprite->height)};
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y) {
            float ax, ay, bx, by;
            mapA.Map(float(x), float(y), &ax, &ay);
            if (rotated && !(imageA.HasX(ax) && imageA.HasY(ay))) continue;
            if (!maskA.Solid(ax, ay, false)) continue;
            mapB.Map(float(x), float(y), &bx, &by);
            if (rotated && !(imageB.HasX(bx) && imageB.HasY(by))) continue;
            if (maskB.Solid(bx, by, false)) return true;
        }
    return false;
}

bool Collision_SpritePoint(const SpritePlacement& s, float px, float py)
{
    if (!Usable(s)) return false;
    const LocalMap map = MakeMap(s.sprite, s.x, s.y, s.xscale, s.yscale, s.angle, std::fabs(s.angle) >= kSmallAngle);
    float lx, ly;
    map.Map(px, py, &lx, &ly);
    return Probe(s).Solid(lx, ly, true);
}

bool Collision_SpritePointWholePixel(const SpritePlacement& s, int32_t px, int32_t py)
{
    if (!Usable(s)) return false;
    const LocalMap map = MakeMap(s.sprite, s.x - 0.5f, s.y - 0.5f, s.xscale, s.yscale, s.angle,
                                 std::fabs(s.angle) >= kSmallAngle);
    float lx, ly;
    map.Map(float(px), float(py), &lx, &ly);
    return Probe(s).Solid(lx, ly, true);
}

bool Collision_SpriteRect(const SpritePlacement& s, float left, float top, float right, float bottom)
{
    if (!Usable(s)) return false;
    const LocalMap map = MakeMap(s.sprite, s.x, s.y, s.xscale, s.yscale, s.angle, std::fabs(s.angle) > Epsilon());
    const LocalRect rect = MaskRect(s.sprite);
    const MaskProbe mask = Probe(s);
    const CentreSpan xs = Centres(std::max(s.box.left, left), std::min(s.box.right, right));
    const CentreSpan ys = Centres(std::max(s.box.top, top), std::min(s.box.bottom, bottom));
    for (double x = xs.first; xs.Has(x); x += 1.0) {
        const auto px = float(x);
        if (!(px >= left && px <= right)) continue;
        for (double y = ys.first; ys.Has(y); y += 1.0) {
            const auto py = float(y);
            if (!(py >= top && py <= bottom)) continue;
            float lx, ly;
            map.Map(px, py, &lx, &ly);
            if (rect.HasX(lx) && rect.HasY(ly) && mask.Solid(lx, ly, false)) return true;
        }
    }
    return false;
}

namespace {

// The whole-pixel family's view of one pixel: scaled or turned sprites are
// asked at the position moved by half a pixel, with flooring.
struct WholePixelProbe {
    LocalMap map;
    MaskProbe mask;
    bool exact; // unscaled and unturned: a plain offset, no flooring

    explicit WholePixelProbe(const SpritePlacement& s)
        : map(MakeMap(s.sprite, s.x - 0.5f, s.y - 0.5f, s.xscale, s.yscale, s.angle, true)), mask(Probe(s)),
          exact(s.xscale == 1 && s.yscale == 1 && std::fabs(s.angle) < kSmallAngle)
    {
    }

    bool Solid(float x, float y) const
    {
        if (exact) return mask.Solid(x - map.x + map.originX, y - map.y + map.originY, false);
        float lx, ly;
        map.Map(x, y, &lx, &ly);
        return mask.Solid(lx, ly, true);
    }
};

} // namespace

bool Collision_SpriteRectWholePixel(const SpritePlacement& s, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!Usable(s)) return false;
    int32_t x0, x1, y0, y1;
    if (!WholeSpan(std::max(s.box.left, float(left)), std::min(s.box.right, float(right)), &x0, &x1)) return false;
    if (!WholeSpan(std::max(s.box.top, float(top)), std::min(s.box.bottom, float(bottom)), &y0, &y1)) return false;
    const WholePixelProbe probe(s);
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            if (probe.Solid(float(x), float(y))) return true;
    return false;
}

bool Collision_SpriteLine(const SpritePlacement& s, float x1, float y1, float x2, float y2)
{
    if (!Usable(s)) return false;
    const bool rotated = std::fabs(s.angle) >= kSmallAngle;
    const MaskProbe mask = Probe(s);
    if (x1 == x2 && y1 == y2) {
        const LocalMap map = MakeMap(s.sprite, std::trunc(s.x), std::trunc(s.y), s.xscale, s.yscale, s.angle, rotated);
        float lx, ly;
        map.Map(x1, y1, &lx, &ly);
        return mask.Solid(lx, ly, true);
    }
    const LocalMap map = MakeMap(s.sprite, s.x, s.y, s.xscale, s.yscale, s.angle, rotated);
    auto hit = [&](float px, float py) {
        float lx, ly;
        map.Map(px, py, &lx, &ly);
        return mask.Solid(lx, ly, true);
    };
    if (std::fabs(x2 - x1) >= std::fabs(y2 - y1)) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const float dx = x2 - x1, dy = y2 - y1;
        const double end = std::min(s.box.right, x2);
        for (double x = std::max(s.box.left, x1); x <= end; x += 1.0) {
            const auto px = float(x);
            if (hit(px, y1 + (px - x1) * dy / dx)) return true;
        }
        return false;
    }
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const float dx = x2 - x1, dy = y2 - y1;
    const double end = std::min(s.box.bottom, y2);
    for (double y = std::max(s.box.top, y1); y <= end; y += 1.0) {
        const auto py = float(y);
        if (hit(x1 + (py - y1) * dx / dy, py)) return true;
    }
    return false;
}

bool Collision_SpriteLineWholePixel(const SpritePlacement& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Usable(s)) return false;
    if (x1 == x2 || y1 == y2)
        return Collision_SpriteRectWholePixel(s, x1, std::min(y1, y2), x2, std::max(y1, y2));
    const WholePixelProbe probe(s);
    const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    if (std::llabs(dx) < std::llabs(dy)) {
        // Rows, interpolated from the end with the smaller row.
        const int64_t ax = dy > 0 ? x1 : x2, ay = dy > 0 ? y1 : y2;
        const int64_t bx = dy > 0 ? x2 : x1, by = dy > 0 ? y2 : y1;
        int32_t first, last;
        if (!WholeSpan(std::max(double(ay), std::ceil(double(s.box.top))),
                       std::min(double(by), std::floor(double(s.box.bottom))), &first, &last))
            return false;
        for (int64_t y = first; y <= last; ++y)
            if (probe.Solid(float(ax) + float(y - ay) * float(bx - ax) / float(by - ay), float(y))) return true;
        return false;
    }
    int32_t first, last;
    if (!WholeSpan(std::max(double(x1), std::ceil(double(s.box.left))),
                   std::min(double(x2), std::floor(double(s.box.right))), &first, &last))
        return false;
    for (int64_t x = first; x <= last; ++x)
        if (probe.Solid(float(x), float(y1) + float(x - x1) * float(dy) / float(dx))) return true;
    return false;
}

bool Collision_SpriteEllipse(const SpritePlacement& s, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!Usable(s)) return false;
    int32_t x0, x1, y0, y1;
    if (!WholeSpan(std::max(s.box.left, float(left)), std::min(s.box.right, float(right)), &x0, &x1)) return false;
    if (!WholeSpan(std::max(s.box.top, float(top)), std::min(s.box.bottom, float(bottom)), &y0, &y1)) return false;
    const float cx = (float(left) + float(right)) / 2, rx = (float(right) - float(left)) / 2;
    const float cy = (float(top) + float(bottom)) / 2, ry = (float(bottom) - float(top)) / 2;
    // A flat ellipse holds no pixel: its formula has no finite value.
    if (!(rx > 0 && ry > 0)) return false;
    const WholePixelProbe probe(s);
    for (int64_t x = x0; x <= x1; ++x) {
        const float ex = (float(x) - cx) / rx;
        for (int64_t y = y0; y <= y1; ++y) {
            const float ey = (float(y) - cy) / ry;
            if (ex * ex + ey * ey <= 1 && probe.Solid(float(x), float(y))) return true;
        }
    }
    return false;
}

bool Collision_TileRect(const CSprite* tileset, const uint8_t* tileMask, const TileCorners& room,
                        const TileCorners& source, float left, float top, float right, float bottom)
{
    ProfilerSection section(ProfileStage::PreciseCollision);
    return TileWalk(tileset, tileMask, room, source, left, top, right, bottom, false,
                    [](float, float) { return true; });
}

bool Collision_TileEllipse(const CSprite* tileset, const uint8_t* tileMask, const TileCorners& room,
                           const TileCorners& source, float left, float top, float right, float bottom)
{
    ProfilerSection section(ProfileStage::PreciseCollision);
    const float cx = (left + right) / 2, rx = (right - left) / 2;
    const float cy = (top + bottom) / 2, ry = (bottom - top) / 2;
    if (!(rx > 0 && ry > 0)) return false;
    return TileWalk(tileset, tileMask, room, source, left, top, right, bottom, true, [&](float x, float y) {
        const float ex = (x - cx) / rx, ey = (y - cy) / ry;
        return ex * ex + ey * ey <= 1;
    });
}

bool Collision_TileLine(const CSprite* tileset, const uint8_t* tileMask, const TileCorners& room,
                        const TileCorners& source, float x1, float y1, float x2, float y2)
{
    if (!TileUsable(tileset)) return false;
    const TileMap map = MakeTileMap(room, source);
    if (!map.Valid()) return false;
    const MaskProbe tile(tileset, tileMask, 1, 1);
    auto hit = [&](float px, float py) {
        float sx, sy;
        map.Map(px, py, &sx, &sy);
        if (!map.InSourceInclusive(sx, sy)) return false;
        // The far edge belongs to the tile's last row and column.
        if (std::trunc(sx) == map.maxX) sx = map.maxX - 1;
        if (std::trunc(sy) == map.maxY) sy = map.maxY - 1;
        return tile.Solid(sx, sy, false);
    };
    if (x1 == x2 && y1 == y2) return hit(x1, y1);
    if (std::fabs(x2 - x1) >= std::fabs(y2 - y1)) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const float dx = x2 - x1, dy = y2 - y1;
        const double end = std::min(room.x[1], x2);
        for (double x = std::trunc(std::max(room.x[0], x1)); x <= end; x += 1.0) {
            const auto px = float(x);
            if (hit(px, y1 + (px - x1) * dy / dx)) return true;
        }
        return false;
    }
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const float dx = x2 - x1, dy = y2 - y1;
    const double end = std::min(room.y[3], y2);
    for (double y = std::trunc(std::max(room.y[0], y1)); y <= end; y += 1.0) {
        const auto py = float(y);
        if (hit(x1 + (py - y1) * dx / dy, py)) return true;
    }
    return false;
}

bool Collision_TileSprite(const SpritePlacement& s, const TileCorners& room, const TileCorners& source,
                          const uint8_t* tileMask, const CSprite* tileset)
{
    ProfilerSection section(ProfileStage::PreciseCollision);
    if (s.sprite != nullptr && !Usable(s)) return false;
    const TileMap map = MakeTileMap(room, source);
    if (!map.Valid()) return false;
    const MaskProbe tile(tileset, tileMask, 1, 1);
    // Without a sprite of its own the instance's box is solid.
    LocalMap local{};
    LocalRect rect{};
    MaskProbe mask(nullptr, nullptr, 1, 1);
    if (s.sprite != nullptr) {
        local = MakeMap(s.sprite, s.x, s.y, s.xscale, s.yscale, s.angle, std::fabs(s.angle) > Epsilon());
        rect = MaskRect(s.sprite);
        if (s.sprite->GetCollisionKind() == SPRITE_COLLISION_PRECISE) {
            rect.left = std::max(rect.left, 0.0f);
            rect.top = std::max(rect.top, 0.0f);
            rect.right = std::min(rect.right, float(s.sprite->width));
            rect.bottom = std::min(rect.bottom, float(s.sprite->height));
        }
        mask = Probe(s);
    }
    const CentreSpan xs = Centres(std::max(s.box.left, room.x[0]), std::min(s.box.right, room.x[1]));
    const CentreSpan ys = Centres(std::max(s.box.top, room.y[0]), std::min(s.box.bottom, room.y[3]));
    for (double x = xs.first; xs.Has(x); x += 1.0)
        for (double y = ys.first; ys.Has(y); y += 1.0) {
            const auto px = float(x), py = float(y);
            if (s.sprite != nullptr) {
                float lx, ly;
                local.Map(px, py, &lx, &ly);
                if (!rect.HasX(lx) || !rect.HasY(ly) || !mask.Solid(lx, ly, false)) continue;
            }
            float sx, sy;
            map.Map(px, py, &sx, &sy);
            if (map.InSource(sx, sy) && tile.Solid(sx, sy, false)) return true;
        }
    return false;
}
