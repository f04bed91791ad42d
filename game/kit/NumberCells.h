#pragma once
// Members of self that all hold numbers, worked on as reals where their cells
// hold them. An update run on every struct of a queue each frame reads,
// changes and stores a few members of its own; when each of them holds a
// number (as the struct's constructor made it), every operator on them is
// the arithmetic of reals, and the kind tests, counted copies and
// temporaries of the general form are work that decides nothing:
//
//   static MemberCells<2> cells;
//   const auto& own = cells.Of(SelfObject(), members);
//   if (const NumberCells<2> numbers{own}) {
//       const NumberCell time = numbers[0], duration = numbers[1];
//       time += delta_time.Real() / 1000;     as __time += delta_time / 1000
//       return less(time, duration);          as return __time < __duration
//   }
//   ... the same with HeldMember, for members of any other kind
//
// A number changed in place keeps its kind word and flags, as the engine's
// compound operators keep them; a real stored replaces both with a fresh
// real's, as a store of a value does. Only reals are stored, so the cells
// hold numbers for as long as the handles are used. The comparisons are
// the script's on two numbers (within the comparison epsilon). The cells
// are valid while MemberCells's are: within one run of code that adds no
// member to self and removes none. Main thread only.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "game/kit/Value.h"

namespace kit {

// A member's cell that holds a number.
class NumberCell {
public:
    LH_KIT_INLINE explicit NumberCell(RValue* cell) : cell_(cell) {}

    // The value as a real, as Value(member).Real() reads a number.
    LH_KIT_INLINE operator double() const { return cell_->val; }
    // As Value(member).Int() converts a number.
    LH_KIT_INLINE int32_t Int() const { return Real_ToInt32(cell_->val); }

    // member = x: the cell becomes a fresh real.
    LH_KIT_INLINE const NumberCell& operator=(double x) const
    {
        cell_->flags = 0;
        cell_->kind = KIND_NUMBER;
        cell_->val = x;
        return *this;
    }
    // member += x, member *= x: the number changes in place.
    LH_KIT_INLINE const NumberCell& operator+=(double x) const
    {
        cell_->val += x;
        return *this;
    }
    LH_KIT_INLINE const NumberCell& operator*=(double x) const
    {
        cell_->val *= x;
        return *this;
    }

private:
    RValue* cell_;
};

namespace detail {
// Whether the cells at indices I... are all there and hold numbers: a number's
// kind is 0, so one test of their kinds together tells.
template <size_t M, int... I>
LH_KIT_INLINE inline bool CellsHoldNumbers(const std::array<RValue*, M>& cells, std::integer_sequence<int, I...>)
{
    static_assert(KIND_NUMBER == 0);
    static_assert(((I >= 0 && static_cast<size_t>(I) < M) && ...));
    if ((false || ... || (cells[I] == nullptr))) return false;
    return ((0u | ... | cells[I]->kind) & RVALUE_KIND_MASK) == KIND_NUMBER;
}
} // namespace detail

// The first N of a call site's cells (MemberCells's), when every one of them
// is there and holds a number.
template <int N>
class NumberCells {
public:
    template <size_t M>
        requires(M >= static_cast<size_t>(N))
    LH_KIT_INLINE explicit NumberCells(const std::array<RValue*, M>& cells)
    {
        if (detail::CellsHoldNumbers(cells, std::make_integer_sequence<int, N>{})) cells_ = cells.data();
    }

    LH_KIT_INLINE explicit operator bool() const { return cells_ != nullptr; }
    LH_KIT_INLINE NumberCell operator[](int i) const { return NumberCell(cells_[i]); }

private:
    RValue* const* cells_ = nullptr;
};

// Whether the cells at indices I... of a call site's cells are all there
// and hold numbers: what NumberCells tests, for members that do not lie
// first and together among the site's cells.
template <int... I, size_t M>
LH_KIT_INLINE inline bool hold_numbers(const std::array<RValue*, M>& cells)
{
    return detail::CellsHoldNumbers(cells, std::integer_sequence<int, I...>{});
}

// The script's comparisons of two numbers, as a < b, a > b and a <= b
// compare two number values.
LH_KIT_INLINE inline bool less(double a, double b)
{
    return RValue_NumberLess(a, b, g_CompareEpsilon);
}
LH_KIT_INLINE inline bool greater(double a, double b)
{
    return RValue_NumberGreater(a, b, g_CompareEpsilon);
}
LH_KIT_INLINE inline bool less_equal(double a, double b)
{
    return RValue_IsLessOrEqual(RValue_CompareNumbers(a, b, g_CompareEpsilon));
}

// The same comparisons with the epsilon read once, for a run of code that
// compares many numbers and runs nothing that could set another epsilon.
class NumberOrder {
public:
    LH_KIT_INLINE NumberOrder() : epsilon_(g_CompareEpsilon) {}
    LH_KIT_INLINE bool less(double a, double b) const { return RValue_NumberLess(a, b, epsilon_); }
    LH_KIT_INLINE bool greater(double a, double b) const { return RValue_NumberGreater(a, b, epsilon_); }
    LH_KIT_INLINE bool less_equal(double a, double b) const
    {
        return RValue_IsLessOrEqual(RValue_CompareNumbers(a, b, epsilon_));
    }

private:
    double epsilon_;
};

} // namespace kit
