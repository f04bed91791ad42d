/*
 * Unpacks the method object from a value and runs it as a script call. When the method carries a
 * bound self, that instance becomes self and the caller's self moves over to other. A value that
 * is no method ends the call before anything runs.
 */
#include "engine/Files/Code/Object/Method.h"

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"

namespace {

CInstance* BoundSelf(const CScriptRef* function)
{
    const RValue& bound = function->m_BoundSelf;
    return bound.Kind() == KIND_STRUCT && bound.pObj != nullptr ? Object_AsInstance(bound.pObj) : nullptr;
}

} // namespace

int32_t Method_InvokeWithArgs(CInstance* self, CInstance* other, RValue* result, const RValue* method, int argc,
                              RValue* args)
{
    CScriptRef* function = Method_FromValue(method);
    if (function == nullptr) return 1;
    // The other passed in is dropped here: for a method bound to b, a call with (s, o) runs with
    // self b and other s.
    if (CInstance* bound = BoundSelf(function)) return Function_CallScriptRef(bound, self, result, function, argc, args);
    return Function_CallScriptRef(self, other, result, function, argc, args);
}

int32_t Method_Invoke(CInstance* self, RValue* result, const RValue* method, int argc, RValue* args)
{
    return Method_InvokeWithArgs(self, self, result, method, argc, args);
}
