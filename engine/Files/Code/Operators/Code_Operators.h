#pragma once
// Value operations of compiled code: the compound assignments, the
// two-operand operators built on them, increment and decrement, integer
// division, string concatenation and repetition, and the comparisons built on
// one routine, RValue_Compare.
//
// The kind of a result follows from the kinds of the operands (see
// Code_Operators.cpp for the rules of each operator). Integer results wrap
// around in two's complement; the smallest integer divided by -1 gives the
// smallest integer and its remainder is 0. Errors are raised with
// ReportRuntimeError before anything is stored, so a left operand is left as
// it was. While errors are suppressed, an operator's own error (invalid
// operands, a zero divisor, adding a number to a string, a result too long
// for a string) leaves the left operand unchanged; a failed conversion of an
// operand counts as the 0 the conversion then gives.
//
// Values that receive a result ("result" below) hold nothing when called;
// they may be the same value as an operand. Main thread only.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Files/Code/Value/RValue.h"

// The comparison epsilon read by every comparison of numbers (0.00001 at
// start; set by the math epsilon built-ins).
extern double g_CompareEpsilon;

// ---- slow paths (every kind pair other than number with number) --------------

RValue& RValue_AddAssignSlow(RValue& left, const RValue& right);
RValue& RValue_SubAssignSlow(RValue& left, const RValue& right);
RValue& RValue_MulAssignSlow(RValue& left, const RValue& right);
RValue& RValue_DivAssignSlow(RValue& left, const RValue& right);

inline bool RValue_BothNumbers(const RValue& a, const RValue& b)
{
    return ((a.kind | b.kind) & RVALUE_KIND_MASK) == 0;
}

// ---- compound assignments: change left in place and return it ----------------
//
// The number read before the kind test and one store of it after either path
// (the slow path's result read back and stored again, bit for bit): a loop
// adding into a value in memory then keeps the sum in a register, the store
// of one add seen by the compiler as the value the next add reads. Written
// as a store on the number path and a return of the slow call, the merged
// paths make both GCC and clang read the sum back from memory on every add,
// which waits for the store just made (about six times the add's own
// latency here).
#define LH_RVALUE_NUMBER_ASSIGN(name, op)                                    \
    inline RValue& RValue_##name##Assign(RValue& left, const RValue& right) \
    {                                                                        \
        double d = left.val;                                                 \
        if (RValue_BothNumbers(left, right)) [[likely]] {                    \
            d = d op right.val;                                              \
        } else {                                                             \
            RValue_##name##AssignSlow(left, right);                          \
            d = left.val;                                                    \
        }                                                                    \
        left.val = d;                                                        \
        return left;                                                         \
    }
LH_RVALUE_NUMBER_ASSIGN(Add, +)
LH_RVALUE_NUMBER_ASSIGN(Sub, -)
LH_RVALUE_NUMBER_ASSIGN(Mul, *)
LH_RVALUE_NUMBER_ASSIGN(Div, /)
#undef LH_RVALUE_NUMBER_ASSIGN
RValue& RValue_ModAssign(RValue& left, const RValue& right);

// Native right operands.
RValue& RValue_AddAssignReal(RValue& left, double d);
RValue& RValue_AddAssignInt(RValue& left, int n);   // messages show n as a number
RValue& RValue_AddAssignInt32(RValue& left, int n); // messages show n as an int32
RValue& RValue_AddAssignInt64(RValue& left, int64_t n);
RValue& RValue_OrAssignInt(RValue& left, int n);
RValue& RValue_OrAssignInt64(RValue& left, int64_t n);
RValue& RValue_XorAssignInt64(RValue& left, int64_t n);

// ---- two-operand operators ---------------------------------------------------------
// result := a copy of the left operand, then the compound assignment with the
// right one. A native int on the right of an ...Int form is an int32 value;
// a native int on the left (Int... forms) is a number value.

void RValue_AddSlow(RValue& result, const RValue& a, const RValue& b);
void RValue_SubSlow(RValue& result, const RValue& a, const RValue& b);
void RValue_MulSlow(RValue& result, const RValue& a, const RValue& b);
void RValue_DivSlow(RValue& result, const RValue& a, const RValue& b);

static_assert(offsetof(RValue, flags) == 8 && offsetof(RValue, kind) == 12, "flags and kind share the second 8 bytes");

// Stores a number result with the flags and kind words of the left operand as
// one 16-byte store (two separate stores cost about a fifth more in loops).
inline void RValue_StoreNumberLike(RValue& result, double d, const RValue& like)
{
#if defined(__SSE2__)
    const __m128i words = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(reinterpret_cast<const char*>(&like) + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&result), _mm_unpacklo_epi64(_mm_castpd_si128(_mm_set_sd(d)), words));
#else
    uint64_t words;
    std::memcpy(&words, reinterpret_cast<const char*>(&like) + 8, sizeof words);
    std::memcpy(reinterpret_cast<char*>(&result) + 8, &words, sizeof words);
    result.val = d;
#endif
}

// Two numbers: the result with the left operand's flags and kind words.
#define LH_RVALUE_NUMBER_BINARY(name, op)                                          \
    inline void RValue_##name(RValue& result, const RValue& a, const RValue& b)    \
    {                                                                              \
        if (RValue_BothNumbers(a, b)) [[likely]] {                                 \
            RValue_StoreNumberLike(result, a.val op b.val, a);                     \
            return;                                                                \
        }                                                                          \
        RValue_##name##Slow(result, a, b);                                         \
    }
LH_RVALUE_NUMBER_BINARY(Add, +)
LH_RVALUE_NUMBER_BINARY(Sub, -)
LH_RVALUE_NUMBER_BINARY(Mul, *)
LH_RVALUE_NUMBER_BINARY(Div, /)
#undef LH_RVALUE_NUMBER_BINARY

void RValue_AddReal(RValue& result, const RValue& a, double b);
void RValue_AddFloat(RValue& result, const RValue& a, float b);
void RValue_AddInt(RValue& result, const RValue& a, int32_t b);
void RValue_RealAdd(RValue& result, double a, const RValue& b);
void RValue_IntAdd(RValue& result, int a, const RValue& b);

void RValue_SubReal(RValue& result, const RValue& a, double b);
void RValue_SubFloat(RValue& result, const RValue& a, float b);
void RValue_SubInt(RValue& result, const RValue& a, int32_t b);
void RValue_IntSub(RValue& result, int a, const RValue& b);

void RValue_MulReal(RValue& result, const RValue& a, double b);
void RValue_MulInt(RValue& result, const RValue& a, int32_t b);
void RValue_RealMul(RValue& result, double a, const RValue& b);
void RValue_IntMul(RValue& result, int a, const RValue& b);

void RValue_DivReal(RValue& result, const RValue& a, double b);
void RValue_RealDiv(RValue& result, double a, const RValue& b);

void RValue_ModSlow(RValue& result, const RValue& a, const RValue& b);
// Two numbers and a divisor that is neither 0 nor NaN: the remainder with
// the left operand's flags and kind words, as the compound form stores it.
// Every other pair (a zero divisor raises "unable to mod by 0") takes the
// slow path.
inline void RValue_Mod(RValue& result, const RValue& a, const RValue& b)
{
    if (RValue_BothNumbers(a, b) && b.val != 0.0 && b.val == b.val) [[likely]] {
        RValue_StoreNumberLike(result, std::fmod(a.val, b.val), a);
        return;
    }
    RValue_ModSlow(result, a, b);
}
void RValue_ModInt(RValue& result, const RValue& a, int32_t b);

// Integer division ("div"): the divisor is b as an int64; an int32 or int64
// dividend keeps its kind, any other gives the quotient of its truncation as
// a number. A zero divisor raises "divide by zero".
void RValue_IntDiv(RValue& result, const RValue& a, const RValue& b);
void RValue_IntDivInt64(RValue& result, const RValue& a, int64_t b);

// ---- increment and decrement ---------------------------------------------------

RValue& RValue_IncrementSlow(RValue& v);
RValue& RValue_DecrementSlow(RValue& v);
void RValue_PostIncrementSlow(RValue& result, RValue& v);
void RValue_PostDecrementSlow(RValue& result, RValue& v);

// A number steps in place, its flags kept, as the general step stores it;
// every other kind takes the general step.
inline RValue& RValue_Increment(RValue& v)
{
    if (v.kind == KIND_NUMBER) [[likely]] {
        v.val += 1;
        return v;
    }
    return RValue_IncrementSlow(v);
}
inline RValue& RValue_Decrement(RValue& v)
{
    if (v.kind == KIND_NUMBER) [[likely]] {
        v.val -= 1;
        return v;
    }
    return RValue_DecrementSlow(v);
}
// result receives a counted copy of the old value, then v changes in place.
inline void RValue_PostIncrement(RValue& result, RValue& v)
{
    if (v.kind == KIND_NUMBER && &result != &v) [[likely]] {
        RValue_StoreNumberLike(result, v.val, v);
        v.val += 1;
        return;
    }
    RValue_PostIncrementSlow(result, v);
}
inline void RValue_PostDecrement(RValue& result, RValue& v)
{
    if (v.kind == KIND_NUMBER && &result != &v) [[likely]] {
        RValue_StoreNumberLike(result, v.val, v);
        v.val -= 1;
        return;
    }
    RValue_PostDecrementSlow(result, v);
}

// ---- strings -------------------------------------------------------------------

// left (a string) becomes a new string holding its text followed by right's.
void RValue_StringConcat(RValue& left, const RValue& right);
// count becomes a new string: str's text (empty when str is no string)
// repeated count (as an int32) times; empty for a count of 0 or less.
void RValue_StringRepeat(RValue& count, const RValue& str);

// Raises "invalid type for <symbol> lhs=<text> (type=<kind>), rhs=... ".
void RValue_ReportInvalidOperands(const char* symbol, const RValue& left, const RValue& right);

// ---- comparisons ------------------------------------------------------------------

enum RValueCompareResult : int {
    RVALUE_COMPARE_INCOMPARABLE = -2,
    RVALUE_COMPARE_LESS = -1,
    RVALUE_COMPARE_EQUAL = 0,
    RVALUE_COMPARE_GREATER = 1, // also "unequal"
};

// Ordering mode only decides whether conversion failures and arrays raise
// messages (the ordering operators use it; == and != do not).
int RValue_CompareSlow(const RValue& a, const RValue& b, double epsilon, bool ordering);

// Two numbers: equal within epsilon; a NaN difference is incomparable unless
// both are infinite.
inline int RValue_CompareNumbers(double a, double b, double epsilon)
{
    const double d = a - b;
    if (d != d) return (std::isinf(a) && std::isinf(b)) ? 0 : RVALUE_COMPARE_INCOMPARABLE;
    if (std::fabs(d) <= epsilon) return 0;
    return d < 0 ? -1 : 1;
}

inline int RValue_Compare(const RValue& a, const RValue& b, double epsilon, bool ordering)
{
    if (RValue_BothNumbers(a, b)) [[likely]] return RValue_CompareNumbers(a.val, b.val, epsilon);
    return RValue_CompareSlow(a, b, epsilon, ordering);
}

inline int RValue_CompareEq(const RValue& a, const RValue& b)
{
    return RValue_Compare(a, b, g_CompareEpsilon, false);
}
inline int RValue_CompareOrd(const RValue& a, const RValue& b)
{
    return RValue_Compare(a, b, g_CompareEpsilon, true);
}

// Native operands become values: an ...Int form's int is a number, an
// ...Int32 form's an int32, an ...Int64 form's an int64; Int... and Real...
// forms take a number on the left.
inline RValue RValue_OfNumber(double d)
{
    RValue v;
    v.flags = 0;
    v.InitReal(d);
    return v;
}
inline RValue RValue_OfInt32(int32_t n)
{
    RValue v;
    v.flags = 0;
    v.InitInt32(n);
    return v;
}
inline RValue RValue_OfInt64(int64_t n)
{
    RValue v;
    v.flags = 0;
    v.InitInt64(n);
    return v;
}

inline bool RValue_Equals(const RValue& a, const RValue& b) { return RValue_CompareEq(a, b) == 0; }
inline bool RValue_EqualsInt(const RValue& a, int n) { return RValue_CompareEq(a, RValue_OfNumber(n)) == 0; }
inline bool RValue_EqualsInt32(const RValue& a, int32_t n) { return RValue_CompareEq(a, RValue_OfInt32(n)) == 0; }
inline bool RValue_EqualsInt64(const RValue& a, int64_t n) { return RValue_CompareEq(a, RValue_OfInt64(n)) == 0; }

inline bool RValue_NotEquals(const RValue& a, const RValue& b) { return RValue_CompareEq(a, b) != 0; }
inline bool RValue_NotEqualsInt(const RValue& a, int n) { return RValue_CompareEq(a, RValue_OfNumber(n)) != 0; }
inline bool RValue_NotEqualsInt32(const RValue& a, int32_t n) { return RValue_CompareEq(a, RValue_OfInt32(n)) != 0; }
inline bool RValue_NotEqualsInt64(const RValue& a, int64_t n) { return RValue_CompareEq(a, RValue_OfInt64(n)) != 0; }

// The ordering tests of two numbers without the full result code: less is
// d < 0 beyond the epsilon, greater d > 0 beyond it (NaN differences are
// neither).
inline bool RValue_NumberLess(double a, double b, double epsilon)
{
    const double d = a - b;
    return d < 0.0 && !(-d <= epsilon);
}
inline bool RValue_NumberGreater(double a, double b, double epsilon)
{
    const double d = a - b;
    return d > 0.0 && !(d <= epsilon);
}

inline bool RValue_Less(const RValue& a, const RValue& b)
{
    if (RValue_BothNumbers(a, b)) [[likely]] return RValue_NumberLess(a.val, b.val, g_CompareEpsilon);
    return RValue_CompareSlow(a, b, g_CompareEpsilon, true) == -1;
}
inline bool RValue_LessInt(const RValue& a, int n) { return RValue_Less(a, RValue_OfNumber(n)); }
inline bool RValue_LessInt32(const RValue& a, int32_t n) { return RValue_Less(a, RValue_OfInt32(n)); }
inline bool RValue_LessInt64(const RValue& a, int64_t n) { return RValue_Less(a, RValue_OfInt64(n)); }
inline bool RValue_LessReal(const RValue& a, double d) { return RValue_Less(a, RValue_OfNumber(d)); }
inline bool RValue_RealLess(double d, const RValue& b) { return RValue_Less(RValue_OfNumber(d), b); }
inline bool RValue_IntLess(int n, const RValue& b) { return RValue_Less(RValue_OfNumber(n), b); }

inline bool RValue_IsLessOrEqual(int code) { return code == -1 || code == 0; }
inline bool RValue_LessEqual(const RValue& a, const RValue& b) { return RValue_IsLessOrEqual(RValue_CompareOrd(a, b)); }
inline bool RValue_LessEqualInt(const RValue& a, int n) { return RValue_IsLessOrEqual(RValue_CompareOrd(a, RValue_OfNumber(n))); }
inline bool RValue_LessEqualInt32(const RValue& a, int32_t n) { return RValue_IsLessOrEqual(RValue_CompareOrd(a, RValue_OfInt32(n))); }
inline bool RValue_IntLessEqual(int n, const RValue& b) { return RValue_IsLessOrEqual(RValue_CompareOrd(RValue_OfNumber(n), b)); }

inline bool RValue_Greater(const RValue& a, const RValue& b)
{
    if (RValue_BothNumbers(a, b)) [[likely]] return RValue_NumberGreater(a.val, b.val, g_CompareEpsilon);
    return RValue_CompareSlow(a, b, g_CompareEpsilon, true) == 1;
}
inline bool RValue_GreaterInt(const RValue& a, int n) { return RValue_Greater(a, RValue_OfNumber(n)); }
inline bool RValue_GreaterInt32(const RValue& a, int32_t n) { return RValue_Greater(a, RValue_OfInt32(n)); }
inline bool RValue_GreaterReal(const RValue& a, double d) { return RValue_Greater(a, RValue_OfNumber(d)); }
inline bool RValue_IntGreater(int n, const RValue& b) { return RValue_Greater(RValue_OfNumber(n), b); }

inline bool RValue_IsGreaterOrEqual(int code) { return code == 0 || code == 1; }
inline bool RValue_GreaterEqual(const RValue& a, const RValue& b) { return RValue_IsGreaterOrEqual(RValue_CompareOrd(a, b)); }
inline bool RValue_GreaterEqualInt(const RValue& a, int n) { return RValue_IsGreaterOrEqual(RValue_CompareOrd(a, RValue_OfNumber(n))); }
inline bool RValue_GreaterEqualInt32(const RValue& a, int32_t n) { return RValue_IsGreaterOrEqual(RValue_CompareOrd(a, RValue_OfInt32(n))); }
inline bool RValue_GreaterEqualInt64(const RValue& a, int64_t n) { return RValue_IsGreaterOrEqual(RValue_CompareOrd(a, RValue_OfInt64(n))); }
