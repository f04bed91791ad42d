#pragma once
// target.member() without arguments, as a loop over many structs calls each
// one's method (an update run on every element of a queue):
//
//   const bool running = call_member(event, __Update).Truth();
//
// What target[member]() does, answers and errors alike, with the callee read
// where the struct (or its prototype) keeps it and the call made inline of
// the caller, without the member handle the general form builds. Main
// thread only.

#include "game/kit/Calls.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

LH_KIT_INLINE inline Value call_member(const Value& target, const Var& member)
{
    if (const RValue* cell = PeekMember(target, member)) [[likely]] {
        // A plain copy, as a member is called from: the call reads the callee
        // before what it runs can change the target.
        const RValue callee = *cell;
        return detail::CallMember(target, callee, 0, nullptr);
    }
    return target[member]();
}

} // namespace kit
