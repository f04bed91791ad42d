#pragma once
// The statics of a script of the game read from C++ without the script's
// call, for a script whose body makes its statics on its first call and
// then hands back what they hold (a list of object types built from tags, a
// tile size read once), and that every mover calls each step:
//
//   static const kit::ScriptStatics of{get_wall_types};
//   return of.MemberOrCall(walls);
//
// Peek finds a member only once a call through Call has returned in this
// load of the game with the engine's static structs as they were then: the
// script's own statics() would find its struct made and read the same
// member. Until then, and after the engine forgets its static structs or the
// game is loaded again, Peek finds nothing and the script is called, which
// makes them. Main thread only.

#include <cstdint>
#include <new>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "game/kit/Calls.h"
#include "game/kit/References.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

// A value of its own, or one read in place from a cell whose holder keeps
// that value, unchanged, for at least as long as this lives (a list a
// script's statics keep for good, which only that script's first call
// writes): a value read in place is neither counted on reading nor released
// at the end, as a copy would be.
class HeldOrInPlace {
public:
    LH_KIT_INLINE explicit HeldOrInPlace(const RValue& cell) : in_place_(true)
    {
        new (&value_) Value(Value::Adopt(cell));
        // A copy's count, taken and given back around the read, only drives
        // copy-on-write of writes, which a read makes none of; but a copy
        // also gives an array no scope owns yet the running scope as owner,
        // and so does this read.
        if (cell.Kind() == KIND_ARRAY && cell.pArray != nullptr && g_ArrayCopyOnWrite != 0 &&
            cell.pArray->ownerId == 0) {
            cell.pArray->ownerId = g_CurrentArrayOwner;
        }
    }
    LH_KIT_INLINE explicit HeldOrInPlace(Value&& own) : in_place_(false)
    {
        new (&value_) Value(static_cast<Value&&>(own));
    }
    LH_KIT_INLINE ~HeldOrInPlace()
    {
        if (!in_place_) value_.~Value();
    }
    HeldOrInPlace(const HeldOrInPlace&) = delete;
    HeldOrInPlace& operator=(const HeldOrInPlace&) = delete;

    LH_KIT_INLINE const Value& get() const { return value_; }
    LH_KIT_INLINE operator const Value&() const { return value_; }
    // Whether the value is read in place (for the tests of the readers).
    bool in_place() const { return in_place_; }

private:
    union {
        Value value_;
    };
    bool in_place_;
};

class ScriptStatics {
public:
    explicit ScriptStatics(const Script& script) : script_(script) {}
    ScriptStatics(const ScriptStatics&) = delete;
    ScriptStatics& operator=(const ScriptStatics&) = delete;

    // The cell of a set script variable of the script's statics (or their
    // prototypes), as the script's own read of it finds it; null before a
    // call has made them, or when the member is one only the general read
    // serves.
    LH_KIT_INLINE const RValue* Peek(const Var& member) const
    {
        if (made_ == nullptr || epoch_ != GetStaticStruct_Epoch() || generation_ != References_Generation())
            [[unlikely]] {
            return nullptr;
        }
        if (member.slot() < VariableSlot_FirstScript) return nullptr;
        return detail::SetMember(made_, member.slot());
    }

    // What a script that hands back one member of its statics returns: the
    // member as its read finds it, or the script's own call until then.
    Value MemberOrCall(const Var& member) const
    {
        if (const RValue* cell = Peek(member)) [[likely]] return Value::Copy(*cell);
        return Call();
    }
    // The same, the member read in place, for a reader in whose use nothing
    // writes the member or frees the statics.
    HeldOrInPlace MemberInPlaceOrCall(const Var& member) const
    {
        if (const RValue* cell = Peek(member)) [[likely]] return HeldOrInPlace(*cell);
        return HeldOrInPlace(Call());
    }

    // The script's call, after which its statics are known to be made.
    template <class... A>
    Value Call(const A&... arguments) const
    {
        // The count is read before the call, as statics() reads it, so that
        // a change while the script runs is seen on the next Peek.
        const uint64_t epoch = GetStaticStruct_Epoch();
        Value result = script_(arguments...);
        made_ = GetStaticStruct(script_.id());
        epoch_ = epoch;
        generation_ = References_Generation();
        return result;
    }

private:
    const Script& script_;
    // What the last call left: the script's static struct, under the
    // engine's count and the game's load it was made in.
    mutable ZQObjectBase* made_ = nullptr;
    mutable uint64_t epoch_ = 0;
    mutable uint64_t generation_ = 0;
};

} // namespace kit
