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

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "game/kit/Calls.h"
#include "game/kit/References.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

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
