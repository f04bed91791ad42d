// The real-number built-ins' calls for arguments that are not reals.

#include "game/kit/Maths.h"

#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

// The suffix keeps these apart from the kit functions that Maths.h declares under the plain names;
// without it, a plain name used further down in this namespace would find both.
const Builtin floor_b{"floor"}, round_b{"round"}, frac_b{"frac"}, sqrt_b{"sqrt"}, sin_b{"sin"}, cos_b{"cos"}, arccos_b{"arccos"},
    min_b{"min"}, max_b{"max"}, lerp_b{"lerp"}, sign_b{"sign"}, abs_b{"abs"}, clamp_b{"clamp"},
    point_distance_b{"point_distance"}, merge_colour_b{"merge_colour"}, point_in_rectangle_b{"point_in_rectangle"},
    lengthdir_x_b{"lengthdir_x"}, lengthdir_y_b{"lengthdir_y"};

} // namespace

namespace detail {

Value FloorSlow(const Value& x) { return floor_b(x); }
Value RoundSlow(const Value& x) { return round_b(x); }
Value FracSlow(const Value& x) { return frac_b(x); }
// Reals arrive here too: the inline sqrt keeps only x >= 0.0, a test that -4.0 and NaN both fail.
Value SqrtSlow(const Value& x) { return sqrt_b(x); }
Value SinSlow(const Value& x) { return sin_b(x); }
Value CosSlow(const Value& x) { return cos_b(x); }
// 1.5 comes here although it is a real, since the inline arccos keeps only -1 to 1.
Value ArcCosSlow(const Value& x) { return arccos_b(x); }
// One argument that is not a real is enough to bring both here, so min(3, "4") is left wholly to
// the built-in.
Value MinSlow(const Value& a, const Value& b) { return min_b(a, b); }
Value MaxSlow(const Value& a, const Value& b) { return max_b(a, b); }
Value LerpSlow(const Value& a, const Value& b, const Value& t) { return lerp_b(a, b, t); }
Value SignSlow(const Value& x) { return sign_b(x); }
Value AbsSlow(const Value& x) { return abs_b(x); }
Value ClampSlow(const Value& x, const Value& lo, const Value& hi) { return clamp_b(x, lo, hi); }
Value PointDistanceSlow(const Value& x1, const Value& y1, const Value& x2, const Value& y2)
{
    return point_distance_b(x1, y1, x2, y2);
}
Value PointInRectangleSlow(const Value& px, const Value& py, const Value& x1, const Value& y1, const Value& x2,
                           const Value& y2)
{
    return point_in_rectangle_b(px, py, x1, y1, x2, y2);
}
Value LengthDirXSlow(const Value& length, const Value& direction) { return lengthdir_x_b(length, direction); }
Value LengthDirYSlow(const Value& length, const Value& direction) { return lengthdir_y_b(length, direction); }

} // namespace detail

Value merge_colour(const Value& a, const Value& b, const Value& amount)
{
    // One argument of another kind sends all three to the built-in, so conversions are never mixed
    // within a merge.
    if (a.Kind() != KIND_NUMBER || b.Kind() != KIND_NUMBER || amount.Kind() != KIND_NUMBER) {
        return merge_colour_b(a, b, amount);
    }
    // The built-in's own conversions, which take every real.
    const auto from = static_cast<uint32_t>(detail::Int32OfReal(a.v.val));
    // Truncation comes first, then the low 32 bits are kept: 4294967551.9 becomes 4294967551,
    // which is 2^32 + 255, and so 255.
    const auto to = static_cast<uint32_t>(detail::Int32OfReal(b.v.val));
    return Value(static_cast<double>(Colour_Merge(from, to, Real_ToFloat(amount.v.val))));
}

} // namespace kit
