#pragma once
// A variable of self found once for a run of code that reads and writes it
// several times, such as a struct's update method working on its own
// members:
//
//   HeldMember time(__time);
//   time += delta_time / 1000;        as __time += delta_time / 1000
//   const double t = time.Real();     as Value(__time).Real()
//   output = t * 2;                   as __output = t * 2
//   return time < duration;           as return __time < __duration
//
// A method run on every struct of a queue each frame gives each handle the
// cell its call site's MemberCells kept for self.
//
// The handle looks self's own cell up when it is made; every read, store and
// change after that works on the cell, without a lookup or a counted copy of
// the value. Whatever the Var would do another way (a built-in, a variable
// self lacks or holds unset, one on a prototype, an accessor) is left to the
// Var itself each time, so every answer and error is the Var's. The cell is
// valid while self keeps the member: a handle lives within one run of code
// that adds no member to self and removes none. Main thread only.

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "game/kit/Scope.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

class HeldMember {
public:
    LH_KIT_INLINE explicit HeldMember(const Var& member)
        : var_(member), holder_(SelfObject()),
          cell_(member.slot() >= VariableSlot_FirstScript && holder_ != nullptr
                    ? detail::FindOwnSlot(holder_, member.slot())
                    : nullptr)
    {
    }
    // The same, given self's own cell for the member (or null where self
    // lacks it), as MemberCells keeps it.
    LH_KIT_INLINE HeldMember(const Var& member, RValue* ownCell)
        : var_(member), holder_(SelfObject()), cell_(ownCell)
    {
    }
    HeldMember(const HeldMember&) = delete;
    HeldMember& operator=(const HeldMember&) = delete;

    // The value, as the Var reads it.
    LH_KIT_INLINE Value get() const
    {
        if (const RValue* cell = Peek()) [[likely]] return Value::Copy(*cell);
        return var_.get();
    }
    LH_KIT_INLINE operator Value() const { return get(); }
    // The value tested as a condition, as the Var tests it: a value it would
    // read in place is tested there.
    LH_KIT_INLINE explicit operator bool() const
    {
        if (const RValue* cell = Peek()) [[likely]] return RValue_AsBool(*cell);
        return var_.get().Truth();
    }
    // The value as a real, as Value(var).Real() gives it: a number is read
    // where it lies.
    LH_KIT_INLINE double Real() const
    {
        if (cell_ != nullptr && cell_->Kind() == KIND_NUMBER) [[likely]] return cell_->val;
        return var_.get().Real();
    }

    // A store, as the Var makes it into self's own cell.
    LH_KIT_INLINE void set(const Value& value) const
    {
        if (cell_ != nullptr) [[likely]] {
            detail::StoreInCell(holder_, cell_, value.v);
            return;
        }
        var_.set(value);
    }
    LH_KIT_INLINE const HeldMember& operator=(const Value& value) const
    {
        set(value);
        return *this;
    }

    // Changes in place, as the Var changes a value self holds itself.
    LH_KIT_INLINE const HeldMember& operator+=(const Value& right) const
    {
        if (cell_ != nullptr && cell_->Kind() != KIND_UNSET) [[likely]] {
            RValue_AddAssign(*cell_, right.v);
            return *this;
        }
        var_ += right;
        return *this;
    }
    LH_KIT_INLINE const HeldMember& operator*=(const Value& right) const
    {
        if (cell_ != nullptr && cell_->Kind() != KIND_UNSET) [[likely]] {
            RValue_MulAssign(*cell_, right.v);
            return *this;
        }
        var_ *= right;
        return *this;
    }

    // The own cell when the Var's plain read would read it: set, and no
    // accessor (whose getter the Var's read runs). Valid while the handle is.
    LH_KIT_INLINE const RValue* Peek() const
    {
        const RValue* cell = cell_;
        if (cell == nullptr || cell->Kind() == KIND_UNSET) return nullptr;
        if (cell->Kind() == KIND_STRUCT && cell->pObj != nullptr && cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR) {
            return nullptr;
        }
        return cell;
    }

private:
    const Var& var_;
    ZQObjectBase* holder_;
    RValue* cell_;
};

// time < duration on two held members, compared where the cells hold them:
// the comparison of the two reads, without a counted copy of either. Either
// one the plain read would not read in place is read as the Var reads it,
// the left one first.
LH_KIT_INLINE inline bool operator<(const HeldMember& a, const HeldMember& b)
{
    const RValue* left = a.Peek();
    const RValue* right = b.Peek();
    if (left != nullptr && right != nullptr) [[likely]] return RValue_Less(*left, *right);
    const Value x = a.get();
    const Value y = b.get();
    return x < y;
}

// level * strength, the held member multiplied where its cell holds it.
LH_KIT_INLINE inline Value operator*(const Value& a, const HeldMember& b)
{
    Value product;
    if (const RValue* right = b.Peek()) [[likely]] {
        RValue_Mul(product.v, a.v, *right);
        return product;
    }
    product = a * b.get();
    return product;
}

} // namespace kit
