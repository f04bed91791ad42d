#pragma once
// The real-number built-ins game code calls in its per-particle and
// per-vertex loops, worked out in place when their arguments are reals, with
// the built-ins' own arithmetic; any other argument (a string, an integer
// kind, a value the built-in refuses, such as the square root of a negative
// number) goes to the built-in, which converts or raises as it does:
//
//   Value f = kit::floor(x);        floor(x)       also round, frac, sqrt, sin, cos, arccos
//   Value m = kit::max(a, b);       max(a, b)      the chosen argument itself, the first of equals
//   Value l = kit::lerp(a, b, t);   lerp(a, b, t)
//   Value s = kit::sign(x);         sign(x)        also abs, clamp, lengthdir_x, lengthdir_y
//   Value c = kit::merge_colour(a, b, amount);
//   Value in = kit::point_in_rectangle(px, py, x1, y1, x2, y2);
//   Value d = kit::point_distance(x1, y1, x2, y2);
//
// Not part of Kit.h: code that declares built-ins of these names for itself
// and brings the kit in with a using-directive would find two of each.
// Main thread only.

#include <cmath>
#include <cstdint>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Function/Math_Functions.h"
#include "game/kit/Value.h"

namespace kit {

namespace detail {

// The built-ins that serve every argument but a real (Maths.cpp).
Value FloorSlow(const Value& x);
Value RoundSlow(const Value& x);
Value FracSlow(const Value& x);
Value SqrtSlow(const Value& x);
Value SinSlow(const Value& x);
Value CosSlow(const Value& x);
Value ArcCosSlow(const Value& x);
Value MinSlow(const Value& a, const Value& b);
Value MaxSlow(const Value& a, const Value& b);
Value LerpSlow(const Value& a, const Value& b, const Value& t);
Value SignSlow(const Value& x);
Value AbsSlow(const Value& x);
Value ClampSlow(const Value& x, const Value& lo, const Value& hi);
Value PointDistanceSlow(const Value& x1, const Value& y1, const Value& x2, const Value& y2);
Value PointInRectangleSlow(const Value& px, const Value& py, const Value& x1, const Value& y1, const Value& x2,
                           const Value& y2);
Value LengthDirXSlow(const Value& length, const Value& direction);
Value LengthDirYSlow(const Value& length, const Value& direction);

LH_KIT_INLINE inline bool IsReal(const Value& v) { return v.Kind() == KIND_NUMBER; }

// A real argument as a built-in reads it for an int32: truncated as the
// processor converts it to an int64, then its low 32 bits.
LH_KIT_INLINE inline int32_t Int32OfReal(double d)
{
    return static_cast<int32_t>(static_cast<uint32_t>(Real_TruncToInt64(d)));
}

} // namespace detail

LH_KIT_INLINE inline Value floor(const Value& x)
{
    if (detail::IsReal(x)) [[likely]] return Value(std::floor(x.v.val));
    return detail::FloorSlow(x);
}

// Ties to even, as the built-in rounds under the default rounding mode.
LH_KIT_INLINE inline Value round(const Value& x)
{
    if (detail::IsReal(x)) [[likely]] return Value(std::nearbyint(x.v.val));
    return detail::RoundSlow(x);
}

LH_KIT_INLINE inline Value frac(const Value& x)
{
    if (detail::IsReal(x)) [[likely]] return Value(x.v.val - std::trunc(x.v.val));
    return detail::FracSlow(x);
}

// NaN and numbers below zero (an error, or 0 within the comparison epsilon)
// take the built-in.
LH_KIT_INLINE inline Value sqrt(const Value& x)
{
    if (detail::IsReal(x) && x.v.val >= 0.0) [[likely]] return Value(std::sqrt(x.v.val));
    return detail::SqrtSlow(x);
}

LH_KIT_INLINE inline Value sin(const Value& x)
{
    if (detail::IsReal(x)) [[likely]] return Value(std::sin(x.v.val));
    return detail::SinSlow(x);
}

LH_KIT_INLINE inline Value cos(const Value& x)
{
    if (detail::IsReal(x)) [[likely]] return Value(std::cos(x.v.val));
    return detail::CosSlow(x);
}

// Outside [-1, 1] (clamped within the epsilon, else an error) and NaN take
// the built-in.
LH_KIT_INLINE inline Value arccos(const Value& x)
{
    if (detail::IsReal(x) && x.v.val >= -1.0 && x.v.val <= 1.0) [[likely]] return Value(std::acos(x.v.val));
    return detail::ArcCosSlow(x);
}

// Compared as plain reals, no epsilon, as the built-ins compare.
LH_KIT_INLINE inline Value min(const Value& a, const Value& b)
{
    if (detail::IsReal(a) && detail::IsReal(b)) [[likely]] return b.v.val < a.v.val ? b : a;
    return detail::MinSlow(a, b);
}

LH_KIT_INLINE inline Value max(const Value& a, const Value& b)
{
    if (detail::IsReal(a) && detail::IsReal(b)) [[likely]] return b.v.val > a.v.val ? b : a;
    return detail::MaxSlow(a, b);
}

LH_KIT_INLINE inline Value lerp(const Value& a, const Value& b, const Value& t)
{
    if (detail::IsReal(a) && detail::IsReal(b) && detail::IsReal(t)) [[likely]] {
        return Value(a.v.val + (b.v.val - a.v.val) * t.v.val);
    }
    return detail::LerpSlow(a, b, t);
}

// The sign, size, clamp and distance of reals, by the built-ins' own
// arithmetic: every actor's move and facing asks them each frame.
LH_KIT_INLINE inline Value sign(const Value& x)
{
    if (detail::IsReal(x)) [[likely]] return Value(Math_Sign(x.v.val));
    return detail::SignSlow(x);
}

LH_KIT_INLINE inline Value abs(const Value& x)
{
    if (detail::IsReal(x)) [[likely]] return Value(Math_Abs(x.v.val));
    return detail::AbsSlow(x);
}

LH_KIT_INLINE inline Value clamp(const Value& x, const Value& lo, const Value& hi)
{
    if (detail::IsReal(x) && detail::IsReal(lo) && detail::IsReal(hi)) [[likely]] {
        return Value(Math_Clamp(x.v.val, lo.v.val, hi.v.val));
    }
    return detail::ClampSlow(x, lo, hi);
}

LH_KIT_INLINE inline Value point_distance(const Value& x1, const Value& y1, const Value& x2, const Value& y2)
{
    if (detail::IsReal(x1) && detail::IsReal(y1) && detail::IsReal(x2) && detail::IsReal(y2)) [[likely]] {
        return Value(Math_PointDistance(x1.v.val, y1.v.val, x2.v.val, y2.v.val));
    }
    return detail::PointDistanceSlow(x1, y1, x2, y2);
}

// Every actor's culling test asks it of the view each frame.
LH_KIT_INLINE inline Value point_in_rectangle(const Value& px, const Value& py, const Value& x1, const Value& y1,
                                              const Value& x2, const Value& y2)
{
    if (detail::IsReal(px) && detail::IsReal(py) && detail::IsReal(x1) && detail::IsReal(y1) && detail::IsReal(x2) &&
        detail::IsReal(y2)) [[likely]] {
        return Value(x1.v.val <= px.v.val && px.v.val <= x2.v.val && y1.v.val <= py.v.val && py.v.val <= y2.v.val);
    }
    return detail::PointInRectangleSlow(px, py, x1, y1, x2, y2);
}

// A swaying plant's corners, a leaf's drift, each frame.
LH_KIT_INLINE inline Value lengthdir_x(const Value& length, const Value& direction)
{
    if (detail::IsReal(length) && detail::IsReal(direction)) [[likely]] {
        return Value(Math_LengthDirX(length.v.val, direction.v.val));
    }
    return detail::LengthDirXSlow(length, direction);
}

LH_KIT_INLINE inline Value lengthdir_y(const Value& length, const Value& direction)
{
    if (detail::IsReal(length) && detail::IsReal(direction)) [[likely]] {
        return Value(Math_LengthDirY(length.v.val, direction.v.val));
    }
    return detail::LengthDirYSlow(length, direction);
}

// The colour amount of the way from a to b, as merge_colour gives it, worked
// out here when all three are reals; any other value goes to the built-in.
Value merge_colour(const Value& a, const Value& b, const Value& amount);

} // namespace kit
