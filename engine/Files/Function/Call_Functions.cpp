// Method values and calls through function values and ids.
//
// "method" turns a function id into one method value per function, kept for
// the life of the process in the collector's root container, so that every
// caller that turns the same number into a method (the argument readers,
// compiled calls, the uncaught-exception handler) gets the same object.
// Arguments taken from script arrays go to the callee as counted copies in
// heap memory: an array of any length makes no stack buffer, and a callee
// that changes the array cannot free what it was given.

#include "engine/Files/Function/Call_Functions.h"

#include <cstring>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Targets.h"

namespace {

constexpr int64_t kScriptRefType = 0x1000005;
constexpr char kScriptPrefix[] = "qvl_Script_";

// ---- the cache of method values per function id ---------------------------------------

IntObjectMap* MethodCache = nullptr;

bool InRootContainer(ZQObjectBase* object)
{
    GCObjectContainer* root = ObjectContainer_GetRoot();
    return root != nullptr && root->m_Set != nullptr && root->m_Set->Find(object) != nullptr;
}

// A cached method still stands for the id: alive (the root container was not
// released since), unbound, and naming what the id names now (tests and
// restarts re-register built-ins and reload scripts).
bool StillStandsFor(ZQObjectBase* object, int32_t id)
{
    if (object == nullptr || !InRootContainer(object) || object->m_Kind != ZQOBJECT_KIND_METHOD) return false;
    const auto* method = static_cast<const CScriptRef*>(object);
    if (method->m_BoundSelf.Kind() == KIND_STRUCT) return false;
    if (id < FunctionId_FirstScript) return method->m_Native == Function_Get(id)->function;
    if (id < FunctionId_FirstExtension) return method->m_Script == Script_Get(id - FunctionId_FirstScript);
    return method->m_ExtensionIndex == id - FunctionId_FirstExtension;
}

// The unbound method object of a callable id.
CScriptRef* CachedMethod(int32_t id)
{
    if (MethodCache == nullptr) MethodCache = new IntObjectMap();
    if (IntObjectMap::Cell* cell = MethodCache->Find(id); cell != nullptr && StillStandsFor(cell->value, id)) {
        return static_cast<CScriptRef*>(cell->value);
    }
    ScopedRValue made;
    if (!Method_NewForFunctionId(&made.v, id)) return nullptr;
    ObjectContainer_Add(made.v.pObj);
    MethodCache->Insert(id, made.v.pObj);
    return static_cast<CScriptRef*>(made.v.pObj);
}

bool IsNumberOrRefKind(uint32_t kind)
{
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL || kind == KIND_REF;
}

// The id a number or script ref names as a function.
int64_t FunctionIdOf(const RValue& v)
{
    return v.Kind() == KIND_REF ? static_cast<int64_t>(v.v32) : RValue_AsInt64(v);
}

// The object method binds to: undefined (and a struct value without an
// object) binds nothing; a number must name a live instance. False after a
// report.
bool BoundSelfOf(const RValue& v, ZQObjectBase** bound)
{
    *bound = nullptr;
    if (v.Kind() == KIND_UNDEFINED) return true;
    if (v.Kind() == KIND_STRUCT) {
        *bound = v.pObj;
        return true;
    }
    if (IsNumberOrRefKind(v.Kind())) {
        const int64_t id = FunctionIdOf(v);
        CInstance* instance = nullptr;
        if (id >= 0 && id < 100000) {
            instance = Variable_FirstLiveOfObject(static_cast<int32_t>(id));
        } else if (id >= 100000 && id <= INT32_MAX) {
            instance = FindInstanceById(static_cast<int32_t>(id));
            if (instance != nullptr && !instance->IsPresent()) instance = nullptr;
        }
        if (instance == nullptr) {
            ReportRuntimeError("Unable to find instance for id %d", RValue_AsInt32(v));
            return false;
        }
        *bound = instance;
        return true;
    }
    ReportRuntimeError("method :: argument 0 is neither a struct, an instance nor undefined");
    return false;
}

// method(self, function): the function (a method value or a function id) as
// a method bound to self; an id with undefined as self gives the id's one
// cached method. The id -1 (no function) gives undefined.
void F_Method(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    ZQObjectBase* bound = nullptr;
    if (!BoundSelfOf(args[0], &bound)) return;
    const RValue& function = args[1];
    if (const CScriptRef* from = Method_FromValue(&function)) {
        ScriptRef_CopyBound(result, from, bound);
        return;
    }
    if (!IsNumberOrRefKind(function.Kind()) ||
        (function.Kind() == KIND_REF && (static_cast<uint64_t>(function.v64) >> 32) != kScriptRefType)) {
        ReportRuntimeError("method :: argument 1 is neither a method or a function");
        return;
    }
    const int64_t id = FunctionIdOf(function);
    if (id < 0) return;
    if (id > INT32_MAX || !Function_IdIsCallable(static_cast<int32_t>(id))) {
        ReportRuntimeError("method :: argument 1 (%lld) names no function", static_cast<long long>(id));
        return;
    }
    CScriptRef* cached = CachedMethod(static_cast<int32_t>(id));
    if (cached == nullptr) return;
    if (bound == nullptr) {
        result.InitObject(cached);
        return;
    }
    ScriptRef_CopyBound(result, cached, bound);
}

// Counted copies of call arguments with the pointer block compiled calls
// take; released on every exit.
class CallArguments {
public:
    explicit CallArguments(size_t count) : values_(count), pointers_(count)
    {
        for (size_t i = 0; i < count; ++i) pointers_[i] = &values_[i].v;
    }
    void Set(size_t i, const RValue& v) { values_[i].v.CopyConstruct(v); }
    int Count() const { return static_cast<int>(values_.size()); }
    RValue** Pointers() { return pointers_.empty() ? nullptr : pointers_.data(); }

private:
    std::vector<ScopedRValue> values_;
    std::vector<RValue*> pointers_;
};

// Calls callee with the elements of the array argument at args[at] (and the
// optional offset and length after it) as arguments.
void CallWithArray(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args, int at,
                   const char* name)
{
    const RValueArray* array = args[at].pArray;
    ArrayRange range{};
    const bool hasOffset = argc > at + 1 && args[at + 1].Kind() != KIND_UNDEFINED;
    const bool hasLength = argc > at + 2 && args[at + 2].Kind() != KIND_UNDEFINED;
    if (!ArrayRange_Resolve(array != nullptr ? array->length : 0, hasOffset, hasOffset ? Arg_GetCount(args, at + 1) : 0,
                            hasLength, hasLength ? Arg_GetCount(args, at + 2) : 0, &range)) {
        DebugConsole.Output("%s :: index is not within the array bounds.\n", name);
        return;
    }
    CallArguments callArgs(static_cast<size_t>(range.count));
    for (int32_t k = 0; k < range.count; ++k) callArgs.Set(static_cast<size_t>(k), array->elements[range.At(k)]);
    CallMethod(self, other, &result, callArgs.Count(), &args[0], callArgs.Pointers());
}

void F_MethodCall(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    if (Arg_GetArray(args, 1) == nullptr && args[1].Kind() != KIND_ARRAY) return;
    CallWithArray(result, self, other, argc, args, 1, "method_call");
}

// method_get_self(method): the bound self (an instance as its reference),
// undefined when unbound.
void F_MethodGetSelf(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    Method_GetBoundSelf(&args[0], &result);
}

// script_execute(function, args...): the function (a method value or an id)
// called with the other arguments and the caller's self and other.
void F_ScriptExecute(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    CallArguments callArgs(static_cast<size_t>(argc - 1));
    for (int i = 1; i < argc; ++i) callArgs.Set(static_cast<size_t>(i - 1), args[i]);
    CallMethod(self, other, &result, callArgs.Count(), &args[0], callArgs.Pointers());
}

void F_ScriptExecuteExt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    if (args[1].Kind() != KIND_ARRAY) {
        ReportRuntimeError("script_execute_ext : argument 2 is not an array");
        return;
    }
    CallWithArray(result, self, other, argc, args, 1, "script_execute_ext");
}

// script_exists(value): a script ref, or a number naming a script by its
// slot or its id; a text counts when it reads as such a number.
void F_ScriptExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const RValue& v = args[0];
    bool exists = false;
    if (v.Kind() == KIND_REF) {
        exists = (static_cast<uint64_t>(v.v64) >> 32) == kScriptRefType && Script_Exists(v.v32);
    } else if (IsNumberOrRefKind(v.Kind())) {
        const int64_t id = RValue_AsInt64(v);
        exists = id >= 0 && id <= INT32_MAX && Script_Exists(static_cast<int32_t>(id));
    } else if (v.Kind() == KIND_STRING) {
        // The argument reader refuses a text that does not start with a digit.
        const int32_t id = Arg_GetInt32(args, 0);
        exists = id >= 0 && Script_Exists(id);
    }
    result.InitBool(exists);
}

const char* WithoutScriptPrefix(const char* name)
{
    if (std::strncmp(name, kScriptPrefix, sizeof kScriptPrefix - 1) == 0) return name + sizeof kScriptPrefix - 1;
    return name;
}

// The name a function id stands for: a built-in's below 100000 ("<unknown>"
// for other small ids), else the script's ("<undefined>" for none).
const char* FunctionIdName(int64_t id)
{
    if (id < 0 || id > INT32_MAX) return "<undefined>";
    if (id < FunctionId_FirstScript) return id < Function_Count() ? Function_Get(static_cast<int32_t>(id))->name
                                                                   : "<unknown>";
    return Script_GetName(static_cast<int32_t>(id));
}

void F_ScriptGetName(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const RValue& v = args[0];
    const char* name = "<undefined>";
    if (const CScriptRef* method = Method_FromValue(&v)) {
        const int32_t id = Method_GetFunctionIndex(&v);
        if (id >= 0) {
            name = FunctionIdName(id);
        } else if (method->m_Name != nullptr) {
            name = WithoutScriptPrefix(method->m_Name);
        } else {
            name = "<unknown>";
        }
    } else if (v.Kind() == KIND_REF) {
        if ((static_cast<uint64_t>(v.v64) >> 32) == kScriptRefType) name = Script_GetName(v.v32);
    } else if (IsNumberOrRefKind(v.Kind())) {
        name = FunctionIdName(RValue_AsInt64(v));
    }
    RValue_MakeString(&result, name);
}

} // namespace

void Method_GetBoundSelf(const RValue* method, RValue* result)
{
    const CScriptRef* ref = Method_FromValue(method);
    if (ref == nullptr || ref->m_BoundSelf.Kind() != KIND_STRUCT || ref->m_BoundSelf.pObj == nullptr) return;
    ZQObjectBase* bound = ref->m_BoundSelf.pObj;
    if (bound->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        result->kind = KIND_REF;
        result->v64 = static_cast<int64_t>(static_cast<uint64_t>(REFTYPE_INSTANCE) << 32 |
                                           static_cast<uint32_t>(static_cast<CInstance*>(bound)->m_ID));
        return;
    }
    result->InitObject(bound);
}

int32_t Method_GetFunctionIndex(const RValue* value)
{
    const CScriptRef* method = Method_FromValue(value);
    if (method == nullptr) return -1;
    if (method->m_Script != nullptr || method->m_Compiled != nullptr) {
        for (int32_t i = Script_Count() - 1; i >= 0; --i) {
            const CScript* script = Script_Get(i);
            if (script == nullptr) continue;
            if (script == method->m_Script) return FunctionId_FirstScript + i;
            if (method->m_Compiled != nullptr && script->compiledEntry != nullptr &&
                script->compiledEntry->function == method->m_Compiled) {
                return FunctionId_FirstScript + i;
            }
        }
    }
    if (method->m_Native != nullptr) {
        for (int32_t i = Function_Count() - 1; i >= 0; --i) {
            if (Function_Get(i)->function == method->m_Native) return i;
        }
    }
    return -1;
}

void CallFunctions_Register()
{
    Function_Add("method", F_Method, 2, true);
    Function_Add("method_call", F_MethodCall, -1, true);
    Function_Add("method_get_self", F_MethodGetSelf, 1, true);
    Function_Add("script_execute", F_ScriptExecute, -1, true);
    Function_Add("script_execute_ext", F_ScriptExecuteExt, -1, true);
    Function_Add("script_exists", F_ScriptExists, 1, true);
    Function_Add("script_get_name", F_ScriptGetName, 1, true);
}
