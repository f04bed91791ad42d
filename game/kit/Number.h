#pragma once
// A local the code only ever treats as a number: a counter, a sum, a
// distance. It holds its double in a register, where a Value lives in
// memory and tests its kind on every use:
//
//   Number total = 0;                       var total = 0;
//   for (...) total += list[i];             total += list[i];
//   if (total > limit) ...                  (within the comparison epsilon)
//   result = total;                         a real when stored
//
// Its operators are the script's on a real left operand: a value on the
// right that holds a real costs one kind test; any other kind goes through
// the engine's operator on a real, with its conversions and errors. A
// result that would not be a number (a real times a string repeats the
// string) or a value of another kind given to the local raises an error
// naming the kind, since such a local was declared wrongly. Main thread
// only.

#include <concepts>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "game/kit/Value.h"

namespace kit {

class Number {
public:
    LH_KIT_INLINE Number() = default;
    LH_KIT_INLINE Number(double d) : d_(d) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    LH_KIT_INLINE Number(T n) : d_(static_cast<double>(n))
    {
    }
    // A value holding a real; any other kind raises the error (and leaves 0
    // while errors are suppressed).
    LH_KIT_INLINE explicit Number(const Value& v) : d_(v.v.kind == KIND_NUMBER ? v.v.val : Given(v.v)) {}
    LH_KIT_INLINE Number& operator=(const Value& v)
    {
        d_ = v.v.kind == KIND_NUMBER ? v.v.val : Given(v.v);
        return *this;
    }
    LH_KIT_INLINE Number& operator=(double d)
    {
        d_ = d;
        return *this;
    }

    LH_KIT_INLINE double get() const { return d_; }
    LH_KIT_INLINE operator Value() const { return Value(d_); }
    // A real above 0.5 is true.
    LH_KIT_INLINE bool Truth() const { return d_ > 0.5; }
    LH_KIT_INLINE explicit operator bool() const { return Truth(); }
    LH_KIT_INLINE bool operator!() const { return !Truth(); }

    LH_KIT_INLINE Number& operator+=(double r)
    {
        d_ += r;
        return *this;
    }
    LH_KIT_INLINE Number& operator-=(double r)
    {
        d_ -= r;
        return *this;
    }
    LH_KIT_INLINE Number& operator*=(double r)
    {
        d_ *= r;
        return *this;
    }
    LH_KIT_INLINE Number& operator/=(double r)
    {
        d_ /= r;
        return *this;
    }
    LH_KIT_INLINE Number& operator+=(const Value& r) { return Apply<RValue_AddAssign>(r.v); }
    LH_KIT_INLINE Number& operator-=(const Value& r) { return Apply<RValue_SubAssign>(r.v); }
    LH_KIT_INLINE Number& operator*=(const Value& r) { return Apply<RValue_MulAssign>(r.v); }
    LH_KIT_INLINE Number& operator/=(const Value& r) { return Apply<RValue_DivAssign>(r.v); }
    // The same with a value where it lives (an element's or member's cell).
    LH_KIT_INLINE Number& operator+=(const RValue& r) { return Apply<RValue_AddAssign>(r); }

    LH_KIT_INLINE Number& operator++()
    {
        d_ += 1;
        return *this;
    }
    LH_KIT_INLINE Number& operator--()
    {
        d_ -= 1;
        return *this;
    }
    LH_KIT_INLINE Number operator++(int)
    {
        const Number old = *this;
        d_ += 1;
        return old;
    }
    LH_KIT_INLINE Number operator--(int)
    {
        const Number old = *this;
        d_ -= 1;
        return old;
    }

private:
    template <RValue& (*Op)(RValue&, const RValue&)>
    LH_KIT_INLINE Number& Apply(const RValue& r)
    {
        if (r.kind == KIND_NUMBER) [[likely]] {
            RValue left = RValue_OfNumber(d_);
            Op(left, r);
            d_ = left.val;
            return *this;
        }
        return ApplySlow(r, Op);
    }
    // The engine's operator on the real, its result checked to be a number.
    Number& ApplySlow(const RValue& r, RValue& (*op)(RValue&, const RValue&))
    {
        RValue left = RValue_OfNumber(d_);
        op(left, r);
        if (left.kind == KIND_NUMBER) {
            d_ = left.val;
        } else {
            left.Free();
            ReportRuntimeError("a number local would hold a value of kind %s", RValueKind_GetName(left.kind));
        }
        return *this;
    }
    static double Given(const RValue& v)
    {
        ReportRuntimeError("a number local was given a value of kind %s", RValueKind_GetName(v.kind));
        return 0;
    }

    double d_ = 0;
};

// ---- arithmetic and order: reals, by the script's rules ----------------------------

LH_KIT_INLINE inline Number operator+(Number a, Number b) { return a.get() + b.get(); }
LH_KIT_INLINE inline Number operator-(Number a, Number b) { return a.get() - b.get(); }
LH_KIT_INLINE inline Number operator*(Number a, Number b) { return a.get() * b.get(); }
LH_KIT_INLINE inline Number operator/(Number a, Number b) { return a.get() / b.get(); }
LH_KIT_INLINE inline Number operator-(Number a) { return -a.get(); }

// Two reals are equal within the comparison epsilon; a NaN difference is
// neither equal nor ordered, as the engine compares them.
LH_KIT_INLINE inline bool operator==(Number a, Number b)
{
    return RValue_CompareNumbers(a.get(), b.get(), g_CompareEpsilon) == RVALUE_COMPARE_EQUAL;
}
LH_KIT_INLINE inline bool operator!=(Number a, Number b) { return !(a == b); }
LH_KIT_INLINE inline bool operator<(Number a, Number b)
{
    return RValue_NumberLess(a.get(), b.get(), g_CompareEpsilon);
}
LH_KIT_INLINE inline bool operator>(Number a, Number b)
{
    return RValue_NumberGreater(a.get(), b.get(), g_CompareEpsilon);
}
LH_KIT_INLINE inline bool operator<=(Number a, Number b)
{
    return RValue_IsLessOrEqual(RValue_CompareNumbers(a.get(), b.get(), g_CompareEpsilon));
}
LH_KIT_INLINE inline bool operator>=(Number a, Number b)
{
    return RValue_IsGreaterOrEqual(RValue_CompareNumbers(a.get(), b.get(), g_CompareEpsilon));
}

// With a C++ number (a script literal) on either side.
#define LH_KIT_NUMBER_WITH_DOUBLE(R, op)                                                      \
    LH_KIT_INLINE inline R operator op(Number a, double b) { return a op Number(b); }        \
    LH_KIT_INLINE inline R operator op(double a, Number b) { return Number(a) op b; }
LH_KIT_NUMBER_WITH_DOUBLE(Number, +)
LH_KIT_NUMBER_WITH_DOUBLE(Number, -)
LH_KIT_NUMBER_WITH_DOUBLE(Number, *)
LH_KIT_NUMBER_WITH_DOUBLE(Number, /)
LH_KIT_NUMBER_WITH_DOUBLE(bool, ==)
LH_KIT_NUMBER_WITH_DOUBLE(bool, !=)
LH_KIT_NUMBER_WITH_DOUBLE(bool, <)
LH_KIT_NUMBER_WITH_DOUBLE(bool, >)
LH_KIT_NUMBER_WITH_DOUBLE(bool, <=)
LH_KIT_NUMBER_WITH_DOUBLE(bool, >=)
#undef LH_KIT_NUMBER_WITH_DOUBLE

// Against a value: a real is compared in registers, any other kind as the
// engine compares a real with it. The number side is deduced, never made by
// a conversion, so a value compared with a C++ number keeps its own forms.
#define LH_KIT_NUMBER_ORDER(op)                                                       \
    template <std::same_as<Number> N>                                                 \
    LH_KIT_INLINE inline bool operator op(N a, const Value& b)                        \
    {                                                                                 \
        if (b.v.kind == KIND_NUMBER) [[likely]] return a op Number(b.v.val);          \
        return Value(a.get()) op b;                                                   \
    }                                                                                 \
    template <std::same_as<Number> N>                                                 \
    LH_KIT_INLINE inline bool operator op(const Value& a, N b)                        \
    {                                                                                 \
        if (a.v.kind == KIND_NUMBER) [[likely]] return Number(a.v.val) op b;          \
        return a op Value(b.get());                                                   \
    }
LH_KIT_NUMBER_ORDER(==)
LH_KIT_NUMBER_ORDER(!=)
LH_KIT_NUMBER_ORDER(<)
LH_KIT_NUMBER_ORDER(>)
LH_KIT_NUMBER_ORDER(<=)
LH_KIT_NUMBER_ORDER(>=)
#undef LH_KIT_NUMBER_ORDER

} // namespace kit
