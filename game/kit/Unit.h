#pragma once
// The entries of the game's units: what every compiled function does around
// its body. The generated table (tools/gamecode) writes one native function
// per unit of the code manifest that calls one of these with the unit's
// name, reference record and body:
//
//   script style  kit::Value game::Script_<name>(kit::Args)      qvl_Script_<name>
//                 kit::Value game::GlobalScript_<asset>(kit::Args) qvl_GlobalScript_<asset>
//   event style   void game::Object_<object>_<Event>_<n>()        qvl_Object_...
//                 void game::RoomCC_<room>_<n>_PreCreate()        qvl_RoomCC_...
//                 void game::Room_<room>_Create()                 qvl_Room_<room>_Create
//
// An entry links the unit's stack-trace frame in (line 1 until the body
// says otherwise), sets the result to undefined, makes the unit's scope
// current, runs the body and moves its result out. Frame, scope and every
// value the body holds are released on every exit, a script error unwinding
// through the body included. Main thread only.

#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "game/kit/Calls.h"
#include "game/kit/Scope.h"
#include "game/kit/Value.h"

namespace kit {

using ScriptBody = Value (*)(Args);
using EventBody = void (*)();

namespace detail {

inline void SetUndefined(RValue* result)
{
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
}

// Runs a script-style body with its value made in result itself (which stays
// undefined when the body raises an error): handing over a value of the
// entry's would read it back just after the body stored it, a wait on every
// call.
LH_KIT_INLINE inline void RunBody(RValue* result, ScriptBody body, int argc, RValue** args)
{
    static_assert(sizeof(Value) == sizeof(RValue) && std::is_standard_layout_v<Value>,
                  "a value is its raw value and nothing more");
    ::new (static_cast<void*>(result)) Value(body(Args(argc, args)));
}

} // namespace detail

// Made inline of each unit's native function: a call of a compiled script
// (through a method value, a member, a list of callbacks) then enters the
// unit and its body, without a third call between them that passes all
// eight operands on again and saves and restores its own registers.
LH_KIT_INLINE inline RValue* RunScript(const char* name, const FunctionRefInfo* unit, CInstance* self,
                                       CInstance* other, RValue* result, int argc, RValue** args, ScriptBody body)
{
    StackTraceFrameGuard frame(name, 1);
    detail::SetUndefined(result);
    ScopeGuard scope(self, other, &frame.frame, unit);
    detail::RunBody(result, body, argc, args);
    return result;
}

inline void RunEvent(const char* name, CInstance* self, CInstance* other, EventBody body)
{
    StackTraceFrameGuard frame(name, 1);
    ScopeGuard scope(self, other, &frame.frame, nullptr);
    body();
}

// A constructor: refuses a call without `new`, gives the new struct (self)
// the function's statics as prototype and names both after the function.
RValue* RunConstructor(const char* name, const FunctionRefInfo* unit, CInstance* self, CInstance* other,
                       RValue* result, int argc, RValue** args, ScriptBody body);

// A function a script file declares, which the file's top-level body binds
// as a method value under the function's name.
struct FunctionBinding {
    const VariableSlotRef* name;
    CompiledScriptFunction function;
};

// The top-level body of a script file: binds the file's functions into self
// (the global object when the game data's global initialisation runs it),
// then runs the body the file has beyond them (null: none).
RValue* RunGlobalScript(const char* name, const FunctionRefInfo* unit, CInstance* self, CInstance* other,
                        RValue* result, int argc, RValue** args, const FunctionBinding* bindings, int bindingCount,
                        ScriptBody body);

} // namespace kit
