// Method calls, static structs and the objects that compiled code makes.

#include "engine/Files/Code/Compiled/CompiledCode.h"

#include <atomic>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Type code of a ref to a script (asset type 5): the only ref that can be called.
constexpr int64_t kScriptRefType = 0x1000005;

void ResetToUndefined(RValue* value)
{
    value->kind = KIND_UNDEFINED;
    value->v64 = 0;
}

// Function id -> static struct, made on first use with 8 buckets. Emptied
// before its next use once a script or code object has gone away.
IntObjectMap* StaticStructs = nullptr;
std::atomic<bool> StaticStructsStale{false};

// Counted copies of the arguments for code that may keep them, with a block
// of pointers to them for the compiled calling style; released when the call
// is over, also by exception.
class CountedCopies {
public:
    CountedCopies(int argc, RValue** args) : count_(argc > 0 ? argc : 0)
    {
        const uint64_t n = static_cast<uint64_t>(count_ > 0 ? count_ : 1);
        values_ = static_cast<RValue*>(MemoryManager_Alloc(sizeof(RValue) * n, kTag, __LINE__, true));
        pointers_ = static_cast<RValue**>(MemoryManager_Alloc(sizeof(RValue*) * n, kTag, __LINE__, true));
        for (int i = 0; i < count_; ++i) {
            values_[i].flags = 0;
            if (args != nullptr && args[i] != nullptr) {
                values_[i].CopyConstruct(*args[i]);
            } else {
                ResetToUndefined(&values_[i]);
            }
            pointers_[i] = &values_[i];
        }
    }
    ~CountedCopies()
    {
        for (int i = 0; i < count_; ++i) values_[i].Free();
        MemoryManager_Free(values_);
        MemoryManager_Free(pointers_);
    }
    CountedCopies(const CountedCopies&) = delete;
    CountedCopies& operator=(const CountedCopies&) = delete;

    RValue* Values() { return values_; }
    RValue** Pointers() { return pointers_; }
    int Count() const { return count_; }

private:
    static constexpr const char* kTag = "Files/Code/VM_Exec";
    RValue* values_;
    RValue** pointers_;
    int count_;
};

} // namespace

std::atomic<uint64_t> StaticStructsEpoch{0};

// ---- method calls --------------------------------------------------------------

RValue* CallMethod(CInstance* self, CInstance* other, RValue* result, int argc, const RValue* callee, RValue** args)
{
    static const char* const kNotAMethod = "argument is not a method, unable to call";
    ScopedRValue made;
    const RValue* method = callee;
    bool madeHere = false;

    const uint32_t kind = callee->Kind();
    if (kind == KIND_REF && (callee->v64 >> 32) != kScriptRefType) {
        ReportRuntimeError("%s", kNotAMethod);
        return result;
    }
    if (kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL || kind == KIND_REF) {
        const int32_t id = kind == KIND_REF ? static_cast<int32_t>(callee->v64) : RValue_AsInt32(*callee);
        if (!Method_MakeForFunctionId(&made.v, id, self, other)) {
            ReportRuntimeError("attempting to call invalid function with script index %d", id);
            return result;
        }
        method = &made.v;
        madeHere = true;
    } else if (kind != KIND_STRUCT) {
        ReportRuntimeError("%s", kNotAMethod);
        return result;
    }

    ZQObjectBase* object = method->Kind() == KIND_STRUCT ? method->pObj : nullptr;
    if (object == nullptr || object->m_Kind != ZQOBJECT_KIND_METHOD) {
        ReportRuntimeError("%s", kNotAMethod);
        return result;
    }
    CScriptRef* ref = static_cast<CScriptRef*>(object);

    result->Free();
    ResetToUndefined(result);

    if (ref->m_BoundSelf.Kind() == KIND_STRUCT && ref->m_BoundSelf.pObj != nullptr) {
        if (!madeHere && GameOptions_MethodOtherIsCaller()) other = self;
        self = Object_AsInstance(ref->m_BoundSelf.pObj);
    }

    if (ref->m_Compiled != nullptr) {
        ref->m_Compiled(self, other, result, argc, args);
        return result;
    }

    CountedCopies copies(argc, args);
    if (ref->m_Script == nullptr) {
        Function_CallScriptRef(self, other, result, ref, copies.Count(), copies.Values());
    } else if (ref->m_Script->compiledEntry != nullptr && ref->m_Script->compiledEntry->function != nullptr) {
        ref->m_Script->compiledEntry->function(self, other, result, copies.Count(), copies.Pointers());
    } else {
        // Bytecode: the interpreter takes the copies as the call's arguments.
        Function_CallScriptRef(self, other, result, ref, copies.Count(), copies.Values());
    }
    return result;
}

// ---- structs and methods -------------------------------------------------------

void MakeStructValue(RValue* value)
{
    value->InitObject(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
}

void NewScriptRefValue(RValue* value)
{
    auto* method = new CScriptRef();
    value->InitObject(method);
    // Method values share the method prototype once the scripts have made it.
    if (ZQObjectBase* prototype = g_ScriptLookup.methodPrototype()) {
        method->m_Prototype = prototype;
        GC_WriteBarrier(method, prototype);
    }
}

void SetClassName(ZQObjectBase* object, const char* name)
{
    if (object == nullptr) return;
    if ((object->m_Flags & ObjectFlag_ClassNameFixed) == 0) object->m_ClassName = name;
    object->m_Flags |= ObjectFlag_ClassNameFixed;
}

ZQObjectBase* Method_CreateObject()
{
    RValue value;
    value.flags = 0;
    MakeStructValue(&value);
    ZQObjectBase* object = value.pObj;
    object->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    object->m_ClassName = "[[Method]]";
    // Registered first: the root prototype may have to be made below.
    ObjectContainer_Add(object);
    // A static struct is a struct (its constructor's structs chain through
    // it), so it takes the root prototype, whose "toString" prints structs;
    // the method prototype would print it as a function.
    ZQObjectBase* root = Prototypes_InitRoot();
    object->m_Prototype = root;
    GC_WriteBarrier(object, root);
    object->m_GetHook = g_ObjectStandardHooks.get;
    return object;
}

void MakeMethod(RValue* value, CompiledScriptFunction function, CInstance* self)
{
    NewScriptRefValue(value);
    CScriptRef* ref = static_cast<CScriptRef*>(value->pObj);
    // The new method must survive the allocations below.
    GCRootsGuard root(ref);
    ref->m_Compiled = function;
    if (self != nullptr) {
        ref->m_BoundSelf.InitObject(Instance_AsObject(self));
        GC_WriteBarrier(ref, Instance_AsObject(self));
    }
    CScript* script = function != nullptr ? g_ScriptLookup.findByFunction(function) : nullptr;
    if (script == nullptr) return;
    if ((static_cast<uint32_t>(script->codeIndex) & Script_ConstructorBit) != 0) {
        ref->m_Flags |= ObjectFlag_Constructor;
    }
    if (script->staticStruct == nullptr) {
        script->staticStruct = Method_CreateObject();
        SetClassName(script->staticStruct, script->name);
    }
    ref->m_StaticStruct.InitObject(script->staticStruct);
    GC_WriteBarrier(ref, script->staticStruct);
}

void CheckConstructor(ZQObjectBase* newStruct, ZQObjectBase* staticStruct)
{
    if (NewDepthCounter > 0) {
        --NewDepthCounter;
    } else {
        // Never below 0, so a constructor called from this one still finds 0.
        NewDepthCounter = 0;
        ReportRuntimeError("calling a constructor directly - constructors should only be called using new\n");
    }
    if (newStruct == nullptr) return;
    newStruct->m_Prototype = staticStruct;
    if (staticStruct != nullptr) GC_WriteBarrier(newStruct, staticStruct);
}

ZQObjectBase* GetStaticStruct(int32_t id)
{
    if (id < FunctionId_FirstScript) return nullptr;
    const int32_t index = id - FunctionId_FirstScript;
    // A script's struct straight from the script table, which indexes in one
    // step and is always the live one; only code objects, found by a search
    // of the code list, go through the map of structs found before. (Every
    // call of a function that keeps statics comes here.)
    if (CScript* script = g_ScriptLookup.get(index)) {
        if (script->staticStruct == nullptr) script->staticStruct = Method_CreateObject();
        return script->staticStruct;
    }
    if (StaticStructs == nullptr) StaticStructs = new IntObjectMap();
    // Read first: the exchange (a locked write) only when the structs are stale.
    if (StaticStructsStale.load(std::memory_order_relaxed) && StaticStructsStale.exchange(false)) {
        StaticStructs->Clear();
    }
    if (const IntObjectMap::Cell* cell = StaticStructs->Find(index)) return cell->value;

    ZQObjectBase* found = nullptr;
    if (CCode* code = Code_FindInList(index)) {
        if (code->staticStruct == nullptr) code->staticStruct = Method_CreateObject();
        found = code->staticStruct;
    }
    // Only found structs are kept, so a unit that appears later is still seen.
    if (found != nullptr) StaticStructs->Insert(index, found);
    return found;
}

void GetStaticStruct_ForgetAll()
{
    // Scripts go away one by one at shutdown: mark once, clear once.
    StaticStructsStale = true;
    StaticStructsEpoch.fetch_add(1, std::memory_order_relaxed);
}
