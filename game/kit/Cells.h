#pragma once
// Values read where they live, for code that reads many of them every frame
// and would otherwise copy each one out first: a member's cell (PeekMember's
// answer, a MemberCells entry) and the elements of an array.
//
//   const Cell* mass = PeekMember(p, __mass);
//   if (holds_real(mass)) m = real_in(*mass);
//
//   const ArrayElements grid(force_grid);        // the array's body, found once
//   if (grid.holds_real(n)) f = grid.real(n);    // its length and elements read live
//
//   if (const CurveChannel channel = sole_curve_channel(cell)) level = channel.evaluate(t);
//
// A cell is valid while its holder keeps the member (or the array the
// element); these forms read and never store. Main thread only.

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// Whether the cell is there and holds a real.
LH_KIT_INLINE inline bool holds_real(const Cell* cell) { return cell != nullptr && cell->Kind() == KIND_NUMBER; }
// The real a cell that holds_real holds.
LH_KIT_INLINE inline double real_in(const Cell& cell) { return cell.val; }
// The cell's value tested as a condition, by the script's truth rule.
LH_KIT_INLINE inline bool truth_in(const Cell& cell) { return RValue_AsBool(cell); }
// A copy of the cell's value with its number replaced: a real made from a
// real keeps that real's flags, as a sum stored over it would.
LH_KIT_INLINE inline Value copy_with_real(const Cell& cell, double number)
{
    Value out = Value::Copy(cell);
    out.SetNumber(number);
    return out;
}
// The index an element read makes of a real index.
LH_KIT_INLINE inline int32_t element_index(double at) { return Real_ToInt32(at); }
// a * b by the script's multiplication, the factors read in place.
LH_KIT_INLINE inline Value product_of(const Cell& a, const Cell& b)
{
    Value out;
    RValue_Mul(out.v, a, b);
    return out;
}
// Whether the cell is there and holds a struct that is neither an instance
// nor another kind of object: a plain struct a class's constructor made.
LH_KIT_INLINE inline bool holds_plain_struct(const Cell* cell)
{
    return cell != nullptr && cell->Kind() == KIND_STRUCT && cell->pObj != nullptr &&
           cell->pObj->m_Kind == ZQOBJECT_KIND_STRUCT;
}
// Whether the cell is there and holds a struct (of any kind) with a body.
LH_KIT_INLINE inline bool holds_struct(const Cell* cell)
{
    return cell != nullptr && cell->Kind() == KIND_STRUCT && cell->pObj != nullptr;
}
// Whether the cell holds a struct value that is not an instance.
LH_KIT_INLINE inline bool holds_struct_not_instance(const Cell& cell)
{
    return cell.Kind() == KIND_STRUCT && cell.pObj != nullptr && cell.pObj->m_Kind != ZQOBJECT_KIND_INSTANCE;
}
// The struct a cell that holds_struct holds, as a value of its own; the
// collector's write barrier is not run (the holder keeps the struct).
LH_KIT_INLINE inline Value struct_in(const Cell& cell) { return Value::Object(cell.pObj); }
// sum += the cell's value, by the script's addition, without a copy of it.
LH_KIT_INLINE inline void add_from(Value& sum, const Cell& cell) { RValue_AddAssign(sum.v, cell); }

// The elements of the array a value (or a cell) holds, the array's body
// found once. The body's length and elements are read at each call, so an
// element stored or the array resized in between is seen; a value that
// holds no array (or none with a body) gives a walk of no elements.
class ArrayElements {
public:
    LH_KIT_INLINE explicit ArrayElements(const Value& array) : ArrayElements(array.v) {}
    LH_KIT_INLINE explicit ArrayElements(const Cell& cell)
        : body_(cell.Kind() == KIND_ARRAY ? cell.pArray : nullptr)
    {
    }
    // The same of a cell that may not be there (none where it is not).
    LH_KIT_INLINE explicit ArrayElements(const Cell* cell)
        : body_(cell != nullptr && cell->Kind() == KIND_ARRAY ? cell->pArray : nullptr)
    {
    }

    // Whether the value held an array with a body.
    LH_KIT_INLINE bool valid() const { return body_ != nullptr; }
    LH_KIT_INLINE int32_t length() const { return body_ != nullptr ? body_->length : 0; }
    // The element at i, where i is within the length; null otherwise.
    LH_KIT_INLINE const Cell* at(int32_t i) const
    {
        return body_ != nullptr && i >= 0 && i < body_->length ? &body_->elements[i] : nullptr;
    }
    // Whether there is an element at i and it holds a real.
    LH_KIT_INLINE bool holds_real(int32_t i) const { return kit::holds_real(at(i)); }
    // Whether the first n elements are there and all hold reals.
    LH_KIT_INLINE bool first_reals(int32_t n) const
    {
        if (body_ == nullptr || body_->length < n) return false;
        for (int32_t k = 0; k < n; ++k) {
            if (body_->elements[k].Kind() != KIND_NUMBER) return false;
        }
        return true;
    }
    // The real at i, where holds_real(i) (or first_reals past i) said so.
    LH_KIT_INLINE double real(int32_t i) const { return body_->elements[i].val; }
    // Whether both walks are over one array's body.
    LH_KIT_INLINE bool same_array(const ArrayElements& other) const
    {
        return body_ != nullptr && body_ == other.body_;
    }

private:
    const RValueArray* body_;
};

} // namespace kit
