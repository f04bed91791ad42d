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

#include "engine/Files/Code/Object/ScriptRef.h"
#include "game/kit/Calls.h"
#include "game/kit/PrototypeCells.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

// The compiled function a member's cell (PeekMember's answer) holds when
// the member call runs it at once on a struct: a class's method, unbound and
// compiled, run with the struct as self and the caller as other; null for
// every other callee, which the general call serves.
LH_KIT_INLINE inline CompiledScriptFunction direct_method(const RValue* cell)
{
    if (cell == nullptr || cell->Kind() != KIND_STRUCT) return nullptr;
    const ZQObjectBase* object = cell->pObj;
    if (object == nullptr || object->m_Kind != ZQOBJECT_KIND_METHOD) return nullptr;
    const CScriptRef* ref = static_cast<const CScriptRef*>(object);
    if (ref->m_BoundSelf.Kind() == KIND_STRUCT && ref->m_BoundSelf.pObj != nullptr) return nullptr;
    return ref->m_Compiled;
}

namespace detail {
// The call once the member's cell (PeekMember's answer) is known.
LH_KIT_INLINE inline Value CallMemberAt(const Value& target, const RValue* cell, const Var& member)
{
    // One result, made where the caller keeps it, on every path: a copy out
    // of a value of this call's own would read it back whole just after the
    // callee stored it in parts, a wait on every call.
    Value result;
    if (cell != nullptr) [[likely]] {
        // A plain copy, as a member is called from: the call reads the callee
        // before what it runs can change the target.
        const RValue callee = *cell;
        // A class's method on a struct runs at once; every other callee
        // takes the member call.
        if (target.v.pObj != nullptr) [[likely]] {
            if (const CompiledScriptFunction native = direct_method(&callee)) [[likely]] {
                native(Object_AsInstance(target.v.pObj), Current.self, &result.v, 0, nullptr);
                return result;
            }
        }
        result = detail::CallMemberOutOfLine(target, callee, 0, nullptr);
        return result;
    }
    result = detail::CallMemberByName(target, member);
    return result;
}
} // namespace detail

LH_KIT_INLINE inline Value call_member(const Value& target, const Var& member)
{
    return detail::CallMemberAt(target, PeekMember(target, member), member);
}
// The same, given the struct's own cell for the member (or null where its
// table lacks it), as MemberCells keeps it.
LH_KIT_INLINE inline Value call_member(const Value& target, const Var& member, const RValue* ownCell)
{
    return detail::CallMemberAt(target, PeekMember(target, member, ownCell), member);
}
// The same, with the call site's PrototypeCells finding the member of a
// struct whose own table lacks it (a class's method), as the loop over a
// queue of a few kinds of struct calls it.
LH_KIT_INLINE inline Value call_member(const Value& target, const Var& member, const RValue* ownCell,
                                       PrototypeCells& inherited)
{
    const RValue* cell = ownCell == nullptr && target.Kind() == KIND_STRUCT ? inherited.Of(target.v.pObj, member)
                                                                             : PeekMember(target, member, ownCell);
    return detail::CallMemberAt(target, cell, member);
}

// The same, given the member's cell as PeekMember gives it (what a
// QueueMemberCells entry's First answers).
LH_KIT_INLINE inline Value call_found_member(const Value& target, const Var& member, const RValue* cell)
{
    return detail::CallMemberAt(target, cell, member);
}

} // namespace kit
