// Callable arguments of built-ins.

#include "engine/Files/Function/Function_Callback.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Conversion.h"

// Recognises callable values and runs them on behalf of built-ins. The BuiltinCallback constructor
// turns its argument into one held method value, copying a method struct or wrapping a function id
// with self and other. Callers check Valid() before Call, which invokes that held value, or Test,
// which goes through Call and reduces the result to a truth.
bool Function_ValueIsCallable(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_STRUCT:
    case KIND_REF:
        return RValue_IsMethodOrFunction(&value);
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
        return RValue_AsInt64(value) >= FunctionId_FirstScript && RValue_IsMethodOrFunction(&value);
    default:
        return false;
    }
}

BuiltinCallback::BuiltinCallback(RValue* args, int i, CInstance* self, CInstance* other) : self_(self), other_(other)
{
    const RValue& arg = args[i];
    if (!RValue_IsMethodOrFunction(&arg)) {
        ReportRuntimeError("%s :: argument %d is neither a method or a function", Function_NameOrUnknown(CurrentBuiltin),
                           i);
        return;
    }
    if (arg.Kind() == KIND_STRUCT) {
        method_.v.CopyConstruct(arg);
        valid_ = true;
        return;
    }
    // A ref's id is the low 32 bits of v64, which the cast keeps; a number is converted instead.
    const int32_t id = arg.Kind() == KIND_REF ? static_cast<int32_t>(arg.v64) : RValue_AsInt32(arg);
    valid_ = Method_MakeForFunctionId(&method_.v, id, self, other);
}

bool BuiltinCallback::Call(RValue* result, int argc, RValue* args)
{
    return Method_InvokeWithArgs(self_, other_, result, &method_.v, argc, args) != 2;
}

bool BuiltinCallback::Test(int argc, RValue* args, bool* truth)
{
    ScopedRValue returned;
    *truth = false;
    // truth is already false here, so a failed call leaves no stale answer.
    if (!Call(&returned.v, argc, args)) return false;
    *truth = RValue_AsBool(returned.v);
    return true;
}
