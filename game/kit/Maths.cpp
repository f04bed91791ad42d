// The real-number built-ins' calls for arguments that are not reals.

#include "game/kit/Maths.h"

#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin floor_b{"floor"}, frac_b{"frac"}, sqrt_b{"sqrt"}, sin_b{"sin"}, cos_b{"cos"}, arccos_b{"arccos"},
    min_b{"min"}, max_b{"max"}, lerp_b{"lerp"};

} // namespace

namespace detail {

Value FloorSlow(const Value& x) { return floor_b(x); }
Value FracSlow(const Value& x) { return frac_b(x); }
Value SqrtSlow(const Value& x) { return sqrt_b(x); }
Value SinSlow(const Value& x) { return sin_b(x); }
Value CosSlow(const Value& x) { return cos_b(x); }
Value ArcCosSlow(const Value& x) { return arccos_b(x); }
Value MinSlow(const Value& a, const Value& b) { return min_b(a, b); }
Value MaxSlow(const Value& a, const Value& b) { return max_b(a, b); }
Value LerpSlow(const Value& a, const Value& b, const Value& t) { return lerp_b(a, b, t); }

} // namespace detail

} // namespace kit
