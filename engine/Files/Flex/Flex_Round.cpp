// Rounding of a laid-out tree's boxes to the point grid. Edges are rounded
// in absolute coordinates and sizes come from the rounded edges, so
// neighbours never gap or overlap; from a ten-thousandth below half a grid
// step up, a value rounds up, so an edge a float's error short of half-way
// rounds with the half it stands for. (Fractions within 0.0001 of either
// neighbour fall on that neighbour's side by the same rule, so no separate
// snapping is needed.) Written without branches: fractions in a
// tree are as good as random. At scale 1 the scaling is the identity and is
// skipped.

#include "engine/Files/Flex/Flex_Round.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace flex {

// A friend of Node: it writes the public boxes from the unrounded ones.
struct GridRounding {
    // How far below one half a fraction still rounds up. The fraction minus
    // one half is exact, so the comparison is too.
    static constexpr double kHalfSlack = 0.0001;
    // The largest double at or below one half less that slack, so that a
    // difference d rounds up exactly where d - 0.5 > -kHalfSlack: worked out
    // in doubles, one half less the slack may come out a step above the
    // exact value, and is then taken a step down.
    static constexpr double kRoundsUpAbove =
        0.5 - kHalfSlack - 0.5 > -kHalfSlack
            ? std::bit_cast<double>(std::bit_cast<uint64_t>(0.5 - kHalfSlack) - 1)
            : 0.5 - kHalfSlack;

    // The floor through a truncation to a whole number: a few instructions
    // where the library's floor is a call. From 2^52 on every double is whole
    // already, and NaN goes the library's way.
    static double Floor(double v)
    {
        if (!(std::fabs(v) < 4503599627370496.0)) return std::floor(v);
        const double t = static_cast<double>(static_cast<int64_t>(v));
        return t - (t > v ? 1.0 : 0.0);
    }

    template <bool UnitScale>
    static double RoundToGrid(double value, double scale)
    {
        const double scaled = UnitScale ? value : value * scale;
        // Where this floor gives +0 for -0, the addition below gives +0 for
        // the library's -0 too.
        const double floor = Floor(scaled);
        const double rounded = floor + (scaled - floor - 0.5 > -kHalfSlack ? 1.0 : 0.0);
        return UnitScale ? rounded : rounded / scale;
    }

    // A leaf measured by a function holds text or the like, which must not
    // lose a pixel to rounding: its place rounds down, its far edges down
    // when its size is whole and up when it has a fraction, each within the
    // same slack of a whole step.
    static double RoundTextEdge(double value, double scale, bool up)
    {
        const double scaled = value * scale;
        const double floor = Floor(scaled);
        const double fraction = scaled - floor;
        double rounded = floor;
        if (fraction > 1.0 - kHalfSlack) rounded = floor + 1.0;
        else if (up && fraction >= kHalfSlack) rounded = floor + 1.0;
        return rounded / scale;
    }

    static bool HasFraction(double size, double scale)
    {
        const double scaled = size * scale;
        const double fraction = scaled - Floor(scaled);
        return fraction >= kHalfSlack && fraction <= 1.0 - kHalfSlack;
    }

    // Writes a measured leaf's box again by those rules, from its parent's
    // unrounded absolute place.
    static void RoundTextBox(Node& n, double parentLeft, double parentTop, double scale)
    {
        const double absL = parentLeft + n.m_left, absT = parentTop + n.m_top;
        n.m_layout.left = static_cast<float>(RoundTextEdge(n.m_left, scale, false));
        n.m_layout.top = static_cast<float>(RoundTextEdge(n.m_top, scale, false));
        const auto extent = [&](double place, float size) {
            return static_cast<float>(RoundTextEdge(place + size, scale, HasFraction(size, scale)) -
                                      RoundTextEdge(place, scale, false));
        };
        if (IsDefined(n.m_width)) n.m_layout.width = extent(absL, n.m_width);
        if (IsDefined(n.m_height)) n.m_layout.height = extent(absT, n.m_height);
    }

#if defined(__SSE2__)
    // Two scaled values rounded from their truncations: the truncation, one
    // less where it went up, is the floor, and one more where the value
    // rounds up.
    static __m128d RoundFromTruncation(__m128d scaled, __m128d truncated)
    {
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d floor = _mm_sub_pd(truncated, _mm_and_pd(_mm_cmpgt_pd(truncated, scaled), one));
        const __m128d up =
            _mm_cmpgt_pd(_mm_sub_pd(_mm_sub_pd(scaled, floor), _mm_set1_pd(0.5)), _mm_set1_pd(-kHalfSlack));
        return _mm_add_pd(floor, _mm_and_pd(up, one));
    }

    // RoundToGrid on two values at once. Within 2^31 a truncation to 32 bits
    // floors as the 64-bit one does; anything else (huge, infinite, NaN) takes
    // the scalar way.
    template <bool UnitScale>
    static __m128d RoundPairToGrid(__m128d value, double scale)
    {
        const __m128d scaled = UnitScale ? value : _mm_mul_pd(value, _mm_set1_pd(scale));
        const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), scaled);
        if (_mm_movemask_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(2147483648.0))) != 3) {
            alignas(16) double v[2];
            _mm_store_pd(v, value);
            return _mm_set_pd(RoundToGrid<UnitScale>(v[1], scale), RoundToGrid<UnitScale>(v[0], scale));
        }
        const __m128d rounded = RoundFromTruncation(scaled, _mm_cvtepi32_pd(_mm_cvttpd_epi32(scaled)));
        return UnitScale ? rounded : _mm_div_pd(rounded, _mm_set1_pd(scale));
    }
#endif

#if defined(__SSE2__)
    // A node's box as the rounding reads it, the horizontal and vertical
    // values side by side: unrounded, its place relative to the parent, and
    // its absolute near and far edges.
    struct Unrounded {
        __m128 box;
        __m128d rel, abs, far;
    };

    static Unrounded Read(const Node& n, __m128d parentAbs)
    {
        Unrounded u;
        u.box = _mm_setr_ps(n.m_left, n.m_top, n.m_width, n.m_height);
        u.rel = _mm_cvtps_pd(u.box);
        u.abs = _mm_add_pd(parentAbs, u.rel);
        u.far = _mm_add_pd(u.abs, _mm_cvtps_pd(_mm_movehl_ps(u.box, u.box)));
        return u;
    }

    // Below these, in grid steps, a node's place and size (floats) and its
    // parent's absolute edges (doubles) keep its scaled absolute edges under
    // 2^50, where adding kWholeShift to a value leaves its nearest whole
    // number in the lowest unit of the sum, with nothing lost; and its
    // rounded place and size are whole numbers that 32 bits hold.
    static constexpr double kBoxInRange = 1073741824.0;         // 2^30
    static constexpr double kParentInRange = 562949953421312.0; // 2^49
    static constexpr double kWholeShift = 6755399441055744.0;   // 2^52 + 2^51

    // Whether a family's parent's absolute edges are small enough for its
    // children's boxes to be rounded in RoundBoxInRange (not for NaN).
    template <bool UnitScale>
    static bool ParentInRange(__m128d abs, double scale)
    {
        const __m128d scaled = UnitScale ? abs : _mm_mul_pd(abs, _mm_set1_pd(scale));
        const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), scaled);
        return _mm_movemask_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(kParentInRange))) == 3;
    }

    // The bound on a node's place and size in points for that. (Where the
    // scale is so small that the bound passes the floats' range, any finite
    // value is within it.)
    template <bool UnitScale>
    static float BoxBound(double scale)
    {
        constexpr double kLargestFloat = std::numeric_limits<float>::max();
        return static_cast<float>(UnitScale ? kBoxInRange : std::min(kBoxInRange / std::fabs(scale), kLargestFloat));
    }

    // One node's box: the left and top rounded as they are, the width and
    // height as differences of rounded absolute edges, its parent's
    // absolute edges within kParentInRange. Returns a mask, all ones where
    // the node's place and size were within kBoxInRange (what it wrote is
    // otherwise to be written again the slow way: an undefined size is NaN).
    template <bool UnitScale>
    [[gnu::always_inline]] static __m128 RoundBoxInRange(Node& n, __m128d parentAbs, double scale)
    {
        const Unrounded u = Read(n, parentAbs);
        const __m128d sRel = UnitScale ? u.rel : _mm_mul_pd(u.rel, _mm_set1_pd(scale));
        const __m128d sAbs = UnitScale ? u.abs : _mm_mul_pd(u.abs, _mm_set1_pd(scale));
        const __m128d sFar = UnitScale ? u.far : _mm_mul_pd(u.far, _mm_set1_pd(scale));
        const __m128 inRange =
            _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), u.box), _mm_set1_ps(BoxBound<UnitScale>(scale)));
        // A value plus kWholeShift is its nearest whole number (ties to
        // even, as the rounding mode nobody here changes has it) plus the
        // shift, in a double whose lowest unit is one. The rounded value is
        // that number, but where the fraction lies within the slack below
        // one half, or is one half and the tie went to the even side below:
        // there the value less that number is the fraction itself, and one
        // more is added, as one more unit of the shifted double. The
        // difference is exact, and from a quarter up so is it less one
        // half, so comparing it with kRoundsUpAbove agrees with RoundToGrid
        // to the bit (below a quarter both say no). Two edges' difference is
        // that of their shifted doubles, exactly.
        const __m128d shift = _mm_set1_pd(kWholeShift);
        const auto shifted = [&](__m128d v) {
            const __m128d sum = _mm_add_pd(v, shift);
            const __m128d up = _mm_cmpgt_pd(_mm_sub_pd(v, _mm_sub_pd(sum, shift)), _mm_set1_pd(kRoundsUpAbove));
            return _mm_castsi128_pd(_mm_sub_epi64(_mm_castpd_si128(sum), _mm_castpd_si128(up)));
        };
        const __m128d farShifted = shifted(sFar), absShifted = shifted(sAbs), relShifted = shifted(sRel);
        if constexpr (UnitScale) {
            // The shifted doubles all lie between 2^52 and 2^53, so their
            // bits less the shift's, or less each other's, are the whole
            // numbers themselves: the place and the size come out as
            // integers, and all four turn into floats in one conversion
            // where two were needed from doubles.
            const __m128i place = _mm_sub_epi64(_mm_castpd_si128(relShifted), _mm_castpd_si128(shift));
            const __m128i extent = _mm_sub_epi64(_mm_castpd_si128(farShifted), _mm_castpd_si128(absShifted));
            const __m128 low32 =
                _mm_shuffle_ps(_mm_castsi128_ps(place), _mm_castsi128_ps(extent), _MM_SHUFFLE(2, 0, 2, 0));
            _mm_storeu_ps(&n.m_layout.left, _mm_cvtepi32_ps(_mm_castps_si128(low32)));
        } else {
            const auto unscaled = [&](__m128d shifted) {
                return _mm_div_pd(_mm_sub_pd(shifted, shift), _mm_set1_pd(scale));
            };
            const __m128 place = _mm_cvtpd_ps(unscaled(relShifted));
            const __m128 extent = _mm_cvtpd_ps(_mm_sub_pd(unscaled(farShifted), unscaled(absShifted)));
            _mm_storeu_ps(&n.m_layout.left, _mm_movelh_ps(place, extent));
        }
        return inRange;
    }

    // The same for any values: huge, infinite or NaN through the scalar
    // rounding where needed.
    template <bool UnitScale>
    [[gnu::noinline]] static void RoundBoxAnyValues(Node& n, __m128d parentAbs, double scale)
    {
        static_assert(offsetof(Layout, top) == offsetof(Layout, left) + sizeof(float) &&
                      offsetof(Layout, width) == offsetof(Layout, left) + 2 * sizeof(float) &&
                      offsetof(Layout, height) == offsetof(Layout, left) + 3 * sizeof(float));
        const Unrounded u = Read(n, parentAbs);
        const __m128 place = _mm_cvtpd_ps(RoundPairToGrid<UnitScale>(u.rel, scale));
        const __m128 extent = _mm_cvtpd_ps(
            _mm_sub_pd(RoundPairToGrid<UnitScale>(u.far, scale), RoundPairToGrid<UnitScale>(u.abs, scale)));
        // An undefined width or height stays undefined; left and top are kept as rounded.
        const __m128 keep = _mm_or_ps(_mm_cmpord_ps(u.box, u.box), _mm_castsi128_ps(_mm_setr_epi32(-1, -1, 0, 0)));
        const __m128 box = _mm_or_ps(_mm_and_ps(keep, _mm_movelh_ps(place, extent)),
                                     _mm_andnot_ps(keep, _mm_set1_ps(kUndefined)));
        _mm_storeu_ps(&n.m_layout.left, box);
    }

    // The children's boxes in a loop that neither calls (a call clobbers
    // every vector register) nor branches on the values: a box out of range,
    // or a parent too far out, sends the whole family the slow way after it.
    // Then the children's own children.
    template <bool UnitScale>
    static void RoundChildren(Node& n, __m128d abs, double scale)
    {
        bool nested = false, measured = false;
        __m128 inRange = _mm_castsi128_ps(_mm_set1_epi32(ParentInRange<UnitScale>(abs, scale) ? -1 : 0));
        for (Node* c : n.m_children) {
            inRange = _mm_and_ps(inRange, RoundBoxInRange<UnitScale>(*c, abs, scale));
            nested |= c->m_hasChildren;
            measured |= c->m_measured;
        }
        if (_mm_movemask_ps(inRange) != 15) [[unlikely]]
            for (Node* c : n.m_children) RoundBoxAnyValues<UnitScale>(*c, abs, scale);
        if (measured) RoundMeasuredChildren(n, abs, scale);
        if (!nested) return;
        for (Node* c : n.m_children)
            if (c->m_hasChildren) RoundChildren<UnitScale>(*c, Read(*c, abs).abs, scale);
    }

    [[gnu::noinline]] static void RoundMeasuredChildren(Node& n, __m128d abs, double scale)
    {
        alignas(16) double place[2];
        _mm_store_pd(place, abs);
        for (Node* c : n.m_children)
            if (c->m_measured) RoundTextBox(*c, place[0], place[1], scale);
    }

    template <bool UnitScale>
    static void RoundOnGrid(Node& root, double scale)
    {
        const __m128d origin = _mm_setzero_pd();
        if (_mm_movemask_ps(RoundBoxInRange<UnitScale>(root, origin, scale)) != 15)
            RoundBoxAnyValues<UnitScale>(root, origin, scale);
        if (root.m_measured) RoundTextBox(root, 0.0, 0.0, scale);
        RoundChildren<UnitScale>(root, Read(root, origin).abs, scale);
    }
#else
    template <bool UnitScale>
    static void RoundOnGrid(Node& n, double absLeft, double absTop, double scale)
    {
        const double left = n.m_left, top = n.m_top;
        const double absL = absLeft + left, absT = absTop + top;
        n.m_layout.left = static_cast<float>(RoundToGrid<UnitScale>(left, scale));
        n.m_layout.top = static_cast<float>(RoundToGrid<UnitScale>(top, scale));
        n.m_layout.width = IsDefined(n.m_width) ? static_cast<float>(RoundToGrid<UnitScale>(absL + n.m_width, scale) -
                                                                     RoundToGrid<UnitScale>(absL, scale))
                                                : kUndefined;
        n.m_layout.height = IsDefined(n.m_height)
                                ? static_cast<float>(RoundToGrid<UnitScale>(absT + n.m_height, scale) -
                                                     RoundToGrid<UnitScale>(absT, scale))
                                : kUndefined;
        if (n.m_measured) RoundTextBox(n, absLeft, absTop, scale);
        for (Node* c : n.m_children) RoundOnGrid<UnitScale>(*c, absL, absT, scale);
    }

    template <bool UnitScale>
    static void RoundOnGrid(Node& root, double scale)
    {
        RoundOnGrid<UnitScale>(root, 0.0, 0.0, scale);
    }
#endif

    static void CopyUnrounded(Node& n)
    {
        n.m_layout.left = n.m_left;
        n.m_layout.top = n.m_top;
        n.m_layout.width = n.m_width;
        n.m_layout.height = n.m_height;
        for (Node* c : n.m_children) CopyUnrounded(*c);
    }

    static void Round(Node& root, float scale)
    {
        if (scale == 0.0f || !std::isfinite(scale)) CopyUnrounded(root);
        else if (scale == 1.0f) RoundOnGrid<true>(root, 1.0);
        else RoundOnGrid<false>(root, scale);
    }
};

void RoundLayout(Node& root, float scale)
{
    GridRounding::Round(root, scale);
}

double RoundToPointGrid(double value, double scale)
{
    return GridRounding::RoundToGrid<false>(value, scale);
}

} // namespace flex
