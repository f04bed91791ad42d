// The entries of constructors and of script files' top-level bodies.

#include "game/kit/Unit.h"

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Variables.h"

namespace kit {

// Result is undefined before the check, so a call refused there leaves no stale value in it. The
// frame is linked by then, but the names are given only once the check has passed, and the unit's
// scope is current for the body alone.
RValue* RunConstructor(const char* name, const FunctionRefInfo* unit, CInstance* self, CInstance* other,
                       RValue* result, int argc, RValue** args, ScriptBody body)
{
    StackTraceFrameGuard frame(name, 1);
    detail::SetUndefined(result);
    ZQObjectBase* statics = GetStaticStruct(unit->id);
    CheckConstructor(Instance_AsObject(self), statics);
    SetClassName(statics, name);
    SetClassName(Instance_AsObject(self), name);
    ScopeGuard scope(self, other, &frame.frame, unit);
    detail::RunBody(result, body, argc, args);
    return result;
}

// Binding comes before the body, so top-level code can already use the functions its file
// declares.
RValue* RunGlobalScript(const char* name, const FunctionRefInfo* unit, CInstance* self, CInstance* other,
                        RValue* result, int argc, RValue** args, const FunctionBinding* bindings, int bindingCount,
                        ScriptBody body)
{
    StackTraceFrameGuard frame(name, 1);
    detail::SetUndefined(result);
    ScopeGuard scope(self, other, &frame.frame, unit);
    ZQObjectBase* holder = Instance_AsObject(self);
    // Without an object behind self there is nowhere to bind, yet the body below still runs.
    if (holder != nullptr) {
        GCRootsGuard root(holder);
        for (int i = 0; i < bindingCount; ++i) {
            const FunctionBinding& binding = bindings[i];
            // A negative id gives no slot to store under: this function stays unbound and the loop
            // goes on.
            if (binding.name->id < 0) continue;
            Value function;
            MakeMethod(&function.v, binding.function, self);
            // On the global object (where the game data's global
            // initialisation runs the body) as every global is written.
            if (holder == GlobalObject) {
                SetGlobalVariable(binding.name->id, ARRAY_INDEX_WHOLE_VALUE, &function.v);
            } else {
                // Any other self gets the method in its own cell, and the global of that name is
                // untouched.
                detail::StoreInCell(holder, holder->GetOrCreateSlot(binding.name->id), function.v);
            }
        }
    }
    // A file of functions alone ends here, its result still undefined.
    if (body == nullptr) return result;
    detail::RunBody(result, body, argc, args);
    return result;
}

} // namespace kit
