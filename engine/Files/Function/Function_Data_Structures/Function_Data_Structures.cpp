// Registration of the data-structure group, the result helpers its built-ins
// share, and the two built-ins that concern every kind.

#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"

#include <cmath>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_Data_Structures/DsBuiltins.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Platform/MemoryManager.h"

namespace DsBuiltin {

void SetValue(RValue& result, const RValue& value)
{
    // The value may live inside what the result holds: copy first.
    RValue copy;
    copy.CopyConstruct(value);
    result.FreeCounted();
    result = copy;
}

void SetCopy(RValue& result, const RValue& value)
{
    SetValue(result, value);
    result.kind &= RVALUE_KIND_MASK;
}

void SetReal(RValue& result, double number)
{
    result.FreeCounted();
    result.flags = 0;
    result.InitReal(number);
}

void SetBool(RValue& result, bool truth)
{
    result.FreeCounted();
    result.flags = 0;
    result.InitBool(truth);
}

void SetTakenText(RValue& result, char* text)
{
    result.FreeCounted();
    result.flags = 0;
    RValue_MakeString(&result, text);
    MemoryManager_Free(text);
}

void SetHandle(RValue& result, DsKind kind, int32_t index)
{
    result.FreeCounted();
    result = DsHandle_Make(kind, index);
}

bool LegacyArg(int argc, const RValue* args)
{
    return argc > 2 && Arg_GetInt32(args, 2) > 0;
}

} // namespace DsBuiltin

namespace {

using namespace DsBuiltin;

void F_DsSetPrecision(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DS_SetPrecision(Arg_GetReal(args, 0));
}

// Never raises: whatever the arguments, the answer is true or false.
void F_DsExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, false);
    if (args[0].Kind() == KIND_UNDEFINED) return;
    DsMutexGuard lock;
    const RValue& count = args[1];
    int32_t kind = 0;
    switch (count.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_REF:
        kind = Arg_GetInt32(args, 1);
        break;
    default:
        return;
    }
    const int32_t tag = DsKind_Tag(kind);
    if (tag == 0) return;
    const RValue& handle = args[0];
    int32_t index = -1;
    switch (handle.Kind()) {
    case KIND_REF:
        if (static_cast<int32_t>(handle.v64 >> 32) != tag) return;
        index = static_cast<int32_t>(handle.v64);
        break;
    case KIND_NUMBER:
    case KIND_BOOL:
        if (!std::isfinite(handle.val)) return;
        index = Arg_GetInt32(args, 0);
        break;
    case KIND_INT32:
    case KIND_INT64:
        index = Arg_GetInt32(args, 0);
        break;
    default:
        // Strings, arrays and structs name no container (converting them
        // could raise, and this built-in never does).
        return;
    }
    SetBool(result, DsTable_At(kind, index) != nullptr);
}

} // namespace

void Function_Data_Structures_Register()
{
    Function_Add("ds_set_precision", Counted<F_DsSetPrecision, 1, 1>, 1, true);
    Function_Add("ds_exists", Counted<F_DsExists, 2, 2>, 2, true);
    RegisterStacks();
    RegisterQueues();
    RegisterLists();
    RegisterMaps();
    RegisterPriorities();
    RegisterGrids();
}
