#include "engine/Files/Code/Compiled/Compiler_Functions.h"

#include <cstdarg>
#include <cstring>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Registry/VariableCalls.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/Object/GlobalObject.h"
#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Platform/MemoryManager.h"

CompilerRunningCodeFn Compiler_RunningCodeHook = &VM_RunningCode;

namespace {

// Members made by struct literals and stored constructors: enumerable,
// configurable and writable.
constexpr uint32_t kMemberFlags = 7;

// Property-pair slots.
constexpr int32_t kPairGetterSlot = 0;
constexpr int32_t kPairSetterSlot = 1;

// A prototype chain longer than this is taken to loop back on itself.
constexpr int32_t kMaxChainLength = 10000;

RValue MakeUndefined()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// Argument i, or undefined when the caller passed fewer: the compiler always
// passes what it registered, but hand-made bytecode may not.
const RValue& ArgOrUndefined(int argc, const RValue* args, int i)
{
    static const RValue undefined = MakeUndefined();
    return i < argc && args != nullptr ? args[i] : undefined;
}

bool IsMethodObject(const ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_METHOD;
}

// ---- guards ---------------------------------------------------------------------------

// Lets the constructor that `new` calls pass CheckConstructor, and restores
// the caller's count however the constructor ends.
class NewDepthScope {
public:
    NewDepthScope() : saved_(NewDepthCounter) { NewDepthCounter = 1; }
    ~NewDepthScope() { NewDepthCounter = saved_; }
    NewDepthScope(const NewDepthScope&) = delete;
    NewDepthScope& operator=(const NewDepthScope&) = delete;

private:
    int32_t saved_;
};

// A value made here for the length of a call, released when it ends.
struct ScratchValue {
    RValue value = MakeUndefined();
    ScratchValue() = default;
    ~ScratchValue() { value.Free(); }
    ScratchValue(const ScratchValue&) = delete;
    ScratchValue& operator=(const ScratchValue&) = delete;
};

// Counted copies of arguments for code that may keep them, with pointers to
// them for the compiled calling style; released when the call ends. A few
// arguments (a constructor's, mostly) live on the stack: `new` runs once for
// every struct a constructor makes, and two heap blocks a call would cost it
// more than the copies do.
class CallArgumentCopies {
public:
    CallArgumentCopies(int count, const RValue* args, bool counted) : count_(count > 0 ? count : 0), counted_(counted)
    {
        if (count_ <= kInline) {
            values_ = inlineValues_;
            pointers_ = inlinePointers_;
            inlinePointers_[0] = nullptr;
        } else {
            const uint64_t n = static_cast<uint64_t>(count_);
            values_ = static_cast<RValue*>(MemoryManager_Alloc(sizeof(RValue) * n, __FILE__, __LINE__, true));
            pointers_ = static_cast<RValue**>(MemoryManager_Alloc(sizeof(RValue*) * n, __FILE__, __LINE__, true));
            if (values_ == nullptr || pointers_ == nullptr) {
                count_ = 0;
                return;
            }
        }
        for (int i = 0; i < count_; ++i) {
            if (args == nullptr) {
                values_[i] = MakeUndefined();
            } else if (counted_) {
                values_[i].flags = 0;
                values_[i].CopyConstruct(args[i]);
            } else {
                values_[i] = args[i];
            }
            pointers_[i] = &values_[i];
        }
    }
    ~CallArgumentCopies()
    {
        if (counted_ && values_ != nullptr) {
            for (int i = 0; i < count_; ++i) values_[i].Free();
        }
        if (values_ != inlineValues_) {
            MemoryManager_Free(values_);
            MemoryManager_Free(pointers_);
        }
    }
    CallArgumentCopies(const CallArgumentCopies&) = delete;
    CallArgumentCopies& operator=(const CallArgumentCopies&) = delete;

    int Count() const { return count_; }
    RValue* Values() { return values_; }
    RValue** Pointers() { return pointers_; }

private:
    static constexpr int kInline = 16;
    int count_;
    bool counted_;
    RValue* values_ = nullptr;
    RValue** pointers_ = nullptr;
    RValue inlineValues_[kInline];
    RValue* inlinePointers_[kInline];
};

// ---- prototypes and statics -------------------------------------------------------------

// True when object lies on the chain that starts at start (start included),
// or when the chain is too long to be anything but a loop.
bool ChainReaches(const ZQObjectBase* start, const ZQObjectBase* object)
{
    int32_t steps = 0;
    for (const ZQObjectBase* o = start; o != nullptr; o = o->m_Prototype) {
        if (o == object || ++steps > kMaxChainLength) return true;
    }
    return false;
}

// Makes prototype the prototype of object with the write barrier; a link
// that would close a loop (member lookups would never end) is reported and
// not made.
void LinkPrototype(ZQObjectBase* object, ZQObjectBase* prototype, const char* builtin)
{
    if (object == nullptr) return;
    if (ChainReaches(prototype, object)) {
        ReportRuntimeError("%s: the static struct would become its own prototype", builtin);
        return;
    }
    object->m_Prototype = prototype;
    if (prototype != nullptr) GC_WriteBarrier(object, prototype);
}

// The code object of the running bytecode function, or null after a report.
CCode* RunningCode(const char* builtin)
{
    CCode* code = Compiler_RunningCodeHook != nullptr ? Compiler_RunningCodeHook() : nullptr;
    if (code == nullptr) ReportRuntimeError("%s: no bytecode function is running", builtin);
    return code;
}

// The static struct of a script slot's unit, or null when it has none yet.
ZQObjectBase* ScriptStaticStruct(int32_t index)
{
    CScript* script = g_ScriptLookup.get(index);
    if (script == nullptr) return nullptr;
    if (script->code != nullptr && script->code->staticStruct != nullptr) return script->code->staticStruct;
    return script->staticStruct;
}

// ---- constructors -------------------------------------------------------------------------

// out (holding nothing) becomes an unbound method value of a script id, as
// the "method" built-in makes it from (a struct value holding no object, the
// id). Until that built-in is registered, a compiled script gets the method
// compiled code makes for its function. False after a report when no method
// value can be made.
bool MakeMethodForId(RValue* out, int32_t id, CInstance* self, CInstance* other)
{
    int32_t methodIndex = -1;
    TRoutine method = nullptr;
    if (Function_Find("method", &methodIndex)) Function_GetInfo(methodIndex, nullptr, &method, nullptr);
    if (method == nullptr) {
        CScript* script = g_ScriptLookup.get(id - FunctionId_FirstScript);
        if (script != nullptr && script->compiledEntry != nullptr && script->compiledEntry->function != nullptr) {
            MakeMethod(out, script->compiledEntry->function, nullptr);
            return true;
        }
        if (Method_MakeForFunctionId(out, id, self, other)) return true;
        ReportRuntimeError("Unable to construct '%s': no such function", g_ScriptLookup.name(id));
        return false;
    }
    RValue args[2];
    args[0].flags = 0;
    args[0].InitObject(nullptr);
    args[1].flags = 0;
    args[1].InitReal(static_cast<double>(id));
    method(*out, self, other, 2, args);
    return true;
}

// The constructor a script id names: the global member of the script's name,
// made as an unbound method of the id and stored there when the global
// object has no such member. When the global object cannot keep it, the
// method made lives in made for the call.
const RValue* GlobalConstructor(int32_t id, CInstance* self, CInstance* other, ScratchValue* made)
{
    const char* name = g_ScriptLookup.name(id);
    if (GlobalObject != nullptr) {
        RValue* cell = ZQObjectBase_FindSlotByName(GlobalObject, name);
        if (cell != nullptr && cell->Kind() != KIND_UNSET) return cell;
    }
    if (!MakeMethodForId(&made->value, id, self, other)) return &made->value;
    if (GlobalObject != nullptr) {
        if (RValue* stored = GlobalObject->AddValue(name, &made->value, kMemberFlags)) return stored;
    }
    return &made->value;
}

// Runs a constructor on a new struct with argc arguments at args; its own
// result is dropped.
void CallConstructor(CScriptRef* constructor, ZQObjectBase* newStruct, CInstance* other, int argc, const RValue* args)
{
    ScratchValue scratch;
    CInstance* self = Object_AsInstance(newStruct);
    CompiledScriptFunction compiled = constructor->m_Compiled;
    if (compiled == nullptr && constructor->m_Script != nullptr && constructor->m_Script->compiledEntry != nullptr) {
        compiled = constructor->m_Script->compiledEntry->function;
    }
    if (compiled != nullptr) {
        // The compiled calling style: the callee reads the caller's values.
        CallArgumentCopies pointers(argc, args, false);
        compiled(self, other, &scratch.value, pointers.Count(), pointers.Pointers());
        return;
    }
    CallArgumentCopies copies(argc, args, true);
    Function_CallScriptRef(self, other, &scratch.value, constructor, copies.Count(), copies.Values());
}

// ---- the built-ins -------------------------------------------------------------------------

// "@@NewQVLObject@@" (constructor, arguments...): `new` on a script constructor.
void F_NewQVLObject(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    JS_NewObject(&result);
    if (argc <= 0 || args == nullptr) return;
    ZQObjectBase* newStruct = result.pObj;

    ScratchValue made;
    const RValue* function = &args[0];
    const uint32_t kind = args[0].Kind();
    if (kind == KIND_UNSET) {
        JS_ThrowReferenceError("Trying to find a constructor which does not exist");
    } else if (kind != KIND_STRUCT) {
        const int32_t id = Arg_GetInt32(args, 0);
        if (id >= FunctionId_FirstScript && g_ScriptLookup.get(id - FunctionId_FirstScript) != nullptr) {
            function = GlobalConstructor(id, self, other, &made);
        }
    }

    if (function->Kind() != KIND_STRUCT || !IsMethodObject(function->pObj)) {
        ReportRuntimeError("Trying to construct something that isn't a function");
        return;
    }
    // Held directly: the constructor may overwrite the value that named it.
    auto* constructor = static_cast<CScriptRef*>(function->pObj);
    if ((constructor->m_Flags & ObjectFlag_Constructor) == 0) {
        ReportRuntimeError("target function for 'new' must be a constructor");
    }

    ZQObjectBase* prototype = constructor->m_NewObjectPrototype;
    newStruct->m_Prototype = prototype;
    if (prototype != nullptr) GC_WriteBarrier(newStruct, prototype);
    GCRootsGuard root(newStruct);

    CInstance* constructorOther = self;
    if (constructor->m_BoundSelf.Kind() == KIND_STRUCT && constructor->m_BoundSelf.pObj != nullptr) {
        constructorOther = Object_AsInstance(constructor->m_BoundSelf.pObj);
    }
    // A method made for a compiled function knows its script only through
    // the function.
    CScript* script = constructor->m_Script;
    if (script == nullptr && constructor->m_Compiled != nullptr) {
        script = g_ScriptLookup.findByFunction(constructor->m_Compiled);
    }
    if (script != nullptr && script->name != nullptr) {
        const char* className = script->name;
        newStruct->m_ClassName = className;
        if (prototype != nullptr && (prototype->m_Flags & ObjectFlag_ClassNameFixed) == 0) {
            prototype->m_ClassName = className;
        }
    }

    // A constructor makes much the same members each time: the table starts
    // at the size the last struct needed instead of doubling its way there.
    if (script != nullptr && script->newStructMembers > 0) newStruct->ReserveMembers(script->newStructMembers);
    NewDepthScope depth;
    CallConstructor(constructor, newStruct, constructorOther, argc - 1, args + 1);
    if (script != nullptr) script->newStructMembers = newStruct->varMap != nullptr ? newStruct->varMap->Count() : 0;
}

// "@@NewQVLArray@@" (elements...): an array literal of the interpreter.
void F_NewQVLArray(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    RValueArray* array = Array_Create();
    if (array == nullptr) return;
    result.flags = 0;
    result.kind = KIND_ARRAY;
    result.pArray = array;
    // Interpreted literals start with one reference more than compiled ones
    // (Array_CreateFromArgs), which copy-on-write takes into account.
    if (g_ArrayCopyOnWrite != 0) ++array->refCount;
    ArrayOwnerScope owner(0);
    ZQObjectBase* holder = Instance_AsObject(self);
    GCRootsGuard root(holder);
    for (int i = argc - 1; i >= 0; --i) Array_SetElement(&result, &args[i], holder, i);
}

// "@@This@@", "@@Other@@", "@@Global@@", "@@GlobalScope@@", "@@Null@@",
// "@@NullObject@@"
void F_This(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result.InitObject(Instance_AsObject(self));
}

void F_Other(RValue& result, CInstance*, CInstance* other, int, RValue*)
{
    result.InitObject(Instance_AsObject(other));
}

void F_Global(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitObject(GlobalObject);
}

void F_GlobalScope(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitObject(GlobalObject);
}

void F_Null(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_NULL;
    result.v64 = 0;
}

void F_NullObject(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitObject(nullptr);
}

// The debug console writes at most this many bytes per call; longer texts
// go out in pieces so that nothing is cut.
constexpr size_t kPrintPieceBytes = TConsole::FormatBytes - 1;

// "$PRINT" (value): the value's text as it is, no line break added.
void F_Print(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    const RValue value = ArgOrUndefined(argc, args, 0);
    const char* text = Arg_GetString(&value, 0);
    size_t left = std::strlen(text);
    do {
        size_t piece = left < kPrintPieceBytes ? left : kPrintPieceBytes;
        // Never split a line break pair: the console folds "\r\n" whole.
        if (piece < left) {
            size_t keep = piece;
            while (keep > 0 && (text[keep - 1] == '\r' || text[keep - 1] == '\n')) --keep;
            if (keep > 0) piece = keep;
        }
        DebugConsole.Output("%.*s", static_cast<int>(piece), text);
        text += piece;
        left -= piece;
    } while (left > 0);
}

// "$FAIL", "$ERROR", "ERROR", "testFailed" (value): the value's text as a
// runtime error.
void F_Fail(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    const RValue value = ArgOrUndefined(argc, args, 0);
    ReportRuntimeError("%s", Arg_GetString(&value, 0));
}

// "@@typeof@@" (value)
const char* TypeName(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_REF:
        return "number";
    case KIND_STRING:
        return "string";
    case KIND_UNDEFINED:
    case KIND_UNSET:
        return "undefined";
    case KIND_STRUCT:
        return IsMethodObject(value.pObj) ? "function" : "object";
    case KIND_NULL:
        return "object";
    case KIND_BOOL:
        return "boolean";
    default:
        return "[[unknown]]";
    }
}

void F_TypeOf(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RValue_InitConstString(&result, TypeName(ArgOrUndefined(argc, args, 0)));
}

// "@@new@@" (function, arguments...): `new` on a native function object.
void F_New(RValue& result, CInstance*, CInstance* other, int argc, RValue* args)
{
    if (argc >= 1 && args != nullptr && args[0].Kind() == KIND_STRUCT) {
        ZQObjectBase* function = args[0].pObj;
        if (!IsMethodObject(function)) {
            ReportRuntimeError("Trying to construct something that isn't a function");
            return;
        }
        TRoutine construct = static_cast<CScriptRef*>(function)->m_Construct;
        if (construct == nullptr) {
            ReportRuntimeError("Trying to construct something that does not have a constructor");
            return;
        }
        GCRootsGuard root(function);
        construct(result, Object_AsInstance(function), other, argc - 1, args + 1);
        return;
    }
    if (argc >= 1 && args != nullptr && args[0].Kind() == KIND_UNSET) {
        JS_ThrowReferenceError("Trying to find a constructor which does not exist");
        return;
    }
    ReportRuntimeError("Trying to construct something which isn't an object");
}

// "@@delete@@" (value): the result is undefined. The argument is left as it
// is: compiled callers pass plain copies that hold no reference of their own
// (releasing one would free a string or array still in use), and the
// interpreter releases its own stack values after the call.
void F_Delete(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

// "@@instanceof@@" (function, value): the compiler passes the right operand
// first.
void F_InstanceOf(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const RValue& function = ArgOrUndefined(argc, args, 0);
    const RValue& value = ArgOrUndefined(argc, args, 1);
    if (value.Kind() == KIND_UNSET) JS_ThrowReferenceError("lhs of instanceof does not exist");
    if (function.Kind() == KIND_UNSET) JS_ThrowReferenceError("rhs of instanceof does not exist");

    result.InitBool(false);
    if (function.Kind() != KIND_STRUCT) {
        ReportRuntimeError("Trying to look for instances of something which isn't an object");
        return;
    }
    ZQObjectBase* object = function.pObj;
    if (object == nullptr) return;
    if (object->m_Kind != ZQOBJECT_KIND_METHOD) {
        ReportRuntimeError("Trying to find instances of something which isn't a function (2)");
        return;
    }
    HasInstanceHook hasInstance = static_cast<CScriptRef*>(object)->m_HasInstance;
    if (hasInstance == nullptr) {
        ReportRuntimeError("Trying to find instances of something which isn't a function (1)");
        return;
    }
    switch (hasInstance(object, &value)) {
    case 1:
        result.InitBool(true);
        break;
    case 2:
        ReportRuntimeError("Left-hand side of instanceof is not an object");
        break;
    default:
        break;
    }
}

// "@@GetInstance@@" (instance target)
void F_GetInstance(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    const RValue target = ArgOrUndefined(argc, args, 0);
    result.InitObject(Instance_AsObject(Instance_FindFirstForTarget(self, other, Arg_GetInt32(&target, 0))));
}

// "@@NewObject@@" (name, value, name, value...): a struct literal. An
// unpaired last name gets undefined.
void F_NewObject(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    JS_NewObject(&result);
    ZQObjectBase* object = result.pObj;
    GCRootsGuard root(object);
    const RValue undefined = MakeUndefined();
    for (int i = 0; i < argc; i += 2) {
        const int32_t slot = Code_Variable_FindOrAdd(Arg_GetString(args, i));
        object->SetSlotValue(slot, i + 1 < argc ? &args[i + 1] : &undefined, kMemberFlags);
    }
}

// One accessor slot of a property pair: the function's object, or unset
// (no getter or setter) when the argument holds no object.
void SetPairSlot(ZQObjectBase* pair, int32_t slot, const RValue& function)
{
    if (function.Kind() != KIND_STRUCT || function.pObj == nullptr) return;
    RValue* cell = ZQObjectBase_GetOrCreateSlot(pair, slot);
    if (cell == nullptr) return;
    cell->flags = 0;
    cell->kind = KIND_ACCESSOR;
    cell->pObj = function.pObj;
    GC_WriteBarrier(pair, function.pObj);
}

// "@@NewProperty@@" (setter, getter)
void F_NewProperty(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ZQObjectBase* pair = ZQObjectBase_Alloc(2, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR);
    result.InitObject(pair);
    SetPairSlot(pair, kPairGetterSlot, ArgOrUndefined(argc, args, 1));
    SetPairSlot(pair, kPairSetterSlot, ArgOrUndefined(argc, args, 0));
}

// "@@CopyStatic@@" (parent function id or script index)
void F_CopyStatic(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    const RValue parent = ArgOrUndefined(argc, args, 0);
    int32_t index = Arg_GetInt32(&parent, 0);
    if (index >= FunctionId_FirstScript) index -= FunctionId_FirstScript;
    CCode* code = RunningCode("@@CopyStatic@@");
    if (code == nullptr) return;
    ZQObjectBase* own = Code_StaticStruct(code);
    ZQObjectBase* parentStatic = ScriptStaticStruct(index);
    if (own != nullptr && parentStatic != nullptr) LinkPrototype(own, parentStatic, "@@CopyStatic@@");
}

// "@@SetStatic@@": the running function's static struct becomes the
// prototype of self.
void F_SetStatic(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    CCode* code = RunningCode("@@SetStatic@@");
    if (code == nullptr) return;
    LinkPrototype(Instance_AsObject(self), Code_StaticStruct(code), "@@SetStatic@@");
}

// Fills a new array from values[0 .. n - 1] (upwards).
void FillArrayLiteral(RValue* result, ZQObjectBase* owner, int n, const RValue* values)
{
    // The storage is sized once for all n, made with the body: grown element
    // by element, a literal of n elements would reallocate n times (the
    // culling's thousands of three-element entries a scan among them).
    RValueArray* array = Array_CreateSized(n);
    if (array == nullptr) return;
    result->flags = 0;
    result->kind = KIND_ARRAY;
    result->pArray = array;
    ArrayOwnerScope ownerScope(0);
    GCRootsGuard root(owner);
    if (array->length != n) {
        for (int i = 0; i < n; ++i) Array_SetElement(result, &values[i], owner, i);
        return;
    }
    // The storage holds n zeroed elements, none an accessor, in a new array
    // that no one else sees: each store is the plain assignment the element
    // store makes, with the array's holder on the root stack for the
    // barrier, as it is there for each.
    GCRootsGuard held(array->holder);
    for (int i = 0; i < n; ++i) array->elements[i].AssignValue(values[i]);
}

} // namespace

// ---- routines of compiled code ------------------------------------------------------------

void Array_CreateFromArgs(RValue* result, ZQObjectBase* owner, int n, ...)
{
    if (n < 0) n = 0;
    CallArgumentCopies values(n, nullptr, false);
    va_list list;
    va_start(list, n);
    for (int i = 0; i < n && i < values.Count(); ++i) values.Values()[i] = va_arg(list, RValue);
    va_end(list);
    FillArrayLiteral(result, owner, values.Count(), values.Values());
}

void Array_CreateFromValues(RValue* result, ZQObjectBase* owner, int n, const RValue* values)
{
    FillArrayLiteral(result, owner, n > 0 ? n : 0, values);
}

CInstance* Instance_FindFirstForTarget(CInstance* self, CInstance* other, int32_t target)
{
    switch (target) {
    case Target_Self:
        return self;
    case Target_Other:
        return other;
    case Target_All:
        return g_VariableCalls.firstLiveInRoom();
    case Target_Global:
        return Object_AsInstance(GlobalObject);
    default:
        break;
    }
    if (target < 0) return nullptr;
    if (target < Target_FirstInstanceId) return g_VariableCalls.firstLiveOfObject(target);
    return g_InstanceCalls.findLiveById(target);
}

// ---- registration ---------------------------------------------------------------------------

void Function_Compiler_Register()
{
    Function_Add("@@NewQVLObject@@", F_NewQVLObject, 0, false);
    Function_Add("@@NewQVLArray@@", F_NewQVLArray, 0, false);
    Function_Add("@@This@@", F_This, 0, false);
    Function_Add("@@Global@@", F_Global, 0, false);
    Function_Add("@@try_hook@@", F_TryHook, 2, false);
    Function_Add("@@try_unhook@@", F_TryUnhook, 0, false);
    Function_Add("@@throw@@", F_Throw, 1, false);
    Function_Add("@@finish_catch@@", F_FinishCatch, 0, false);
    Function_Add("@@finish_finally@@", F_FinishFinally, 0, false);
    Function_Add("$PRINT", F_Print, 1, false);
    Function_Add("$FAIL", F_Fail, 1, false);
    Function_Add("$ERROR", F_Fail, 1, false);
    Function_Add("ERROR", F_Fail, 1, false);
    Function_Add("testFailed", F_Fail, 1, false);
    Function_Add("@@typeof@@", F_TypeOf, 1, false);
    Function_Add("@@new@@", F_New, 1, false);
    Function_Add("@@delete@@", F_Delete, 1, false);
    Function_Add("exception_unhandled_handler", F_ExceptionUnhandledHandler, 1, false);
    Function_Add("@@instanceof@@", F_InstanceOf, 2, false);
    Function_Add("@@Null@@", F_Null, 0, false);
    Function_Add("@@NullObject@@", F_NullObject, 0, false);
    Function_Add("@@Other@@", F_Other, 0, false);
    Function_Add("@@GetInstance@@", F_GetInstance, 1, false);
    Function_Add("@@GlobalScope@@", F_GlobalScope, 0, false);
    Function_Add("@@NewObject@@", F_NewObject, 0, false);
    Function_Add("@@NewProperty@@", F_NewProperty, 0, false);
    Function_Add("@@CopyStatic@@", F_CopyStatic, 1, false);
    Function_Add("@@SetStatic@@", F_SetStatic, 1, false);
}
