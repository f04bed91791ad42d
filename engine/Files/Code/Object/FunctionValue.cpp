/*
 * Calls a method object with the kind of code it holds, and builds such objects from function ids
 * or native routines. A call tries bytecode, a native routine, compiled code and an extension
 * function in that order, and the first match wins. Bytecode gets its arguments padded to the
 * declared count, read from the method's "length" property; the other kinds get the caller's
 * count. Ids fall into built-in, script and extension ranges, and Function_IdIsCallable must
 * accept an id before a method is built for it.
 */
#include "engine/Files/Code/Object/FunctionValue.h"

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Builtin_Call.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Code/VM/CodeProfiler.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Code/Object/Method_Arguments.h"

namespace {

constexpr const char* kCodeMainTag = "Files/Code/Code_Main";

// Pointers to argc contiguous values, for the compiled calling style.
class PointerArray {
public:
    // The pointers lead to the caller's own values, not to copies, so args must stay in place
    // until the call has returned.
    PointerArray(int argc, RValue* args)
    {
        pointers_ = inline_;
        if (argc > kInline) {
            pointers_ = static_cast<RValue**>(
                MemoryManager_Alloc(sizeof(RValue*) * static_cast<uint64_t>(argc), kCodeMainTag, __LINE__, false));
        }
        for (int i = 0; i < argc; ++i) pointers_[i] = &args[i];
    }
    ~PointerArray()
    {
        // The inline array is part of this object; a table for more than 16 arguments came from
        // the allocator and goes back to it.
        if (pointers_ != inline_) MemoryManager_Free(pointers_);
    }
    PointerArray(const PointerArray&) = delete;
    PointerArray& operator=(const PointerArray&) = delete;

    RValue** Get() { return pointers_; }

private:
    static constexpr int kInline = 16;
    RValue* inline_[kInline];
    RValue** pointers_;
};


// The construct hook of native constructors: a plain empty struct.
void ConstructPlainStruct(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The call's self, other and arguments are ignored: the new struct starts empty whatever was
    // passed.
    JS_NewObject(&result);
}

// The declared count as the call uses it: numbers and integers, clamped.
int32_t LengthFromValue(const RValue& v)
{
    double d = 0.0;
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        d = v.val;
        break;
    case KIND_INT32:
        d = v.v32;
        break;
    case KIND_INT64:
        d = static_cast<double>(v.v64);
        break;
    default:
        // A "length" of another kind, such as a string or undefined, counts as no declared
        // parameters.
        return 0;
    }
    // Written as a negated test because each comparison with NaN is false; d <= 0.0 would let NaN
    // through to the integer cast.
    if (!(d > 0.0)) return 0; // NaN too
    // Clamping comes before the cast, as converting a double outside the int32 range is undefined.
    // Fractions are cut, so 2.7 declares 2.
    if (d >= FunctionDeclaredLength_Max) return FunctionDeclaredLength_Max;
    return static_cast<int32_t>(d);
}

} // namespace

// ---- the call ---------------------------------------------------------------------

int32_t Function_CallScriptRef(CInstance* self, CInstance* other, RValue* result, CScriptRef* method, int argc,
                               RValue* args)
{
    // A null args makes the count 0 whatever argc says, so later steps do not read through it.
    if (argc < 0 || args == nullptr) argc = 0;
    if (method == nullptr) return ExceptionUnwinding ? 2 : 0;
    const CScript* script = method->m_Script;
    // A script may carry its compiled function in its entry. It serves as the fallback when the
    // method has no compiled pointer of its own.
    const CompiledScriptFunction scriptFunction =
        script != nullptr && script->compiledEntry != nullptr ? script->compiledEntry->function : nullptr;

    // Bytecode is tested first, so a script that has both bytecode and a compiled entry runs its
    // bytecode.
    if (script != nullptr && script->code != nullptr) {
        CCode* code = script->code;
        ZQObjectBase* locals = MakeLocals(code->localsCount);
        GCRootsGuard holdLocals(locals);
        // Declared outside the Execute call because it owns the padded array, which must live
        // until the bytecode has finished with it.
        PaddedArguments padded(method, argc, args);
        RValue arguments;
        arguments.flags = 0;
        arguments.kind = KIND_UNDEFINED;
        arguments.v64 = 0;
        if ((code->flags & CodeFlag_ArgumentsObject) != 0) {
            // Built from the padded list, so the arguments object and the code see the same count
            // and values.
            Arguments_Create(&arguments, method, padded.Count(), padded.Values(), false);
        }
        // Without an arguments object a null is pushed. The guard pops one entry in either case,
        // so the stack stays balanced.
        GCRootsGuard holdArguments(arguments.Kind() == KIND_STRUCT ? arguments.pObj : nullptr);
        if (g_ProfilerActive) g_CodeProfiler.push(ProfilerKind_Code, static_cast<uint32_t>(code->index));
        // Lives to the end of this branch, so the pop follows Execute even when that throws.
        const Profiler_PopIfEnabled section;
        struct LocalsRelease {
            ZQObjectBase* locals;
            uint32_t flags;
            ~LocalsRelease()
            {
                // Escaping locals (closures) and arguments objects stay for the collector.
                if (locals != nullptr && (flags & (CodeFlag_KeepMethodLocals | CodeFlag_ArgumentsObject)) == 0) {
                    // Destructors run in reverse order of declaration, so the locals are recycled
                    // first, while their root entry is still in place and before the padded array
                    // is freed. This happens on a throw too.
                    ZQObjectBase::Recycle(locals, true);
                }
            }
        } release{locals, code->flags};
        code->Execute(self, other, result, locals, padded.Count(), padded.Values(),
                      arguments.Kind() == KIND_STRUCT ? arguments.pObj : nullptr);
    } else if (method->m_Native != nullptr) {
        GCRootsGuard root(Instance_AsObject(self));
        RFunction* record = Function_Get(method->m_BuiltinIndex);
        // The table entry at this index may name another routine than the one the method stores.
        // Its declared count would then be the wrong one to judge by, so the record is dropped and
        // the call goes on with the method's own routine.
        if (record != nullptr && record->function != method->m_Native) record = nullptr;
        if (record != nullptr && argc == 0 && record->argCount > 0) {
            // A value carries no count the call site could be checked by, so
            // a built-in that declares arguments and is handed none here is
            // refused before it runs: unrefused, one that never reads the
            // missing values (window_set_visible and the like) would act on
            // them unseen. Fewer than declared but some stays allowed: many
            // registrations count optional arguments.
            Builtin_ReportWrongArgumentCount(record);
        } else {
            // record may be null here, so the routine is passed separately.
            Builtin_Call(record, method->m_Native, *result, self, other, argc, args);
        }
    } else if (method->m_Compiled != nullptr || scriptFunction != nullptr) {
        GCRootsGuard root(Instance_AsObject(self));
        PointerArray pointers(argc, args);
        // The method's own pointer takes precedence over the one found through its script.
        CompiledScriptFunction function = method->m_Compiled != nullptr ? method->m_Compiled : scriptFunction;
        function(self, other, result, argc, pointers.Get());
    } else if (method->m_ExtensionIndex >= 0) {
        // No root is pushed for an extension call, unlike the native and compiled branches.
        PointerArray pointers(argc, args);
        CallExtensionFunction(self, other, result, argc, FunctionId_FirstExtension + method->m_ExtensionIndex,
                              pointers.Get());
    }
    // A method with no code of any kind also ends here, with result untouched.
    return ExceptionUnwinding ? 2 : 0;
}

bool Function_IdIsCallable(int32_t id)
{
    // Built-in ids are indexes into the function table, so the upper bound moves as functions are
    // registered.
    if (id >= 0 && id < Function_Count()) return true;
    if (id >= FunctionId_FirstScript && id <= FunctionId_FirstExtension) return g_ScriptLookup.exists(id);
    // The extension range starts one above FunctionId_FirstExtension, as that id itself still
    // counts as a script id. The lowest extension index made from an id is therefore 1.
    return id > FunctionId_FirstExtension && g_ExtensionCalls.functionName(id - FunctionId_FirstExtension) != nullptr;
}

bool Method_MakeForFunctionId(RValue* out, int32_t id, CInstance* self, CInstance* other)
{
    // Rejected before out is touched, so a false return leaves it as it was.
    if (!Function_IdIsCallable(id)) return false;
    // Called for every function value made (a script's statics, each callback),
    // so the name is resolved again only when the names have changed. The
    // record is read each time, so a replaced built-in is still followed.
    static uint64_t resolvedAt = ~uint64_t{0};
    static int32_t methodIndex = -1;
    // The starting value has all bits set, so the first call does the lookup unless the generation
    // has that very value.
    if (resolvedAt != Function_NamesGeneration()) {
        Function_Find("method", &methodIndex);
        resolvedAt = Function_NamesGeneration();
    }
    TRoutine makeMethod = nullptr;
    if (methodIndex >= 0) Function_GetInfo(methodIndex, nullptr, &makeMethod, nullptr);
    // Goes through the registered "method" built-in, as a script calling method(undefined, id)
    // would; without one the object is built directly below.
    if (makeMethod != nullptr) {
        RValue args[2];
        args[0].flags = 0;
        args[0].kind = KIND_UNDEFINED;
        args[0].v64 = 0;
        args[1].flags = 0;
        args[1].InitReal(static_cast<double>(id));
        makeMethod(*out, self, other, 2, args);
        // True means that the built-in was called; its outcome is not checked.
        return true;
    }
    return Method_NewForFunctionId(out, id);
}

bool Method_NewForFunctionId(RValue* out, int32_t id)
{
    // This test also guards the lookups below, whose records and scripts are used without a null
    // check.
    if (!Function_IdIsCallable(id)) return false;
    NewScriptRefValue(out);
    auto* method = static_cast<CScriptRef*>(out->pObj);
    if (id < FunctionId_FirstScript) {
        const RFunction* record = Function_Get(id);
        // The routine is copied from the record now. If the record is replaced later, the call
        // sees that the two differ and leaves the record out.
        method->m_Native = record->function;
        method->m_Name = record->name;
        method->m_BuiltinIndex = id;
    } else if (id <= FunctionId_FirstExtension) {
        // get takes an index counted from the first script, while exists and name take the whole
        // id.
        CScript* script = g_ScriptLookup.get(id - FunctionId_FirstScript);
        method->m_Script = script;
        method->m_Name = g_ScriptLookup.name(id);
        // The constructor mark is a bit inside codeIndex, which is cast to unsigned for the bit
        // test.
        if ((static_cast<uint32_t>(script->codeIndex) & Script_ConstructorBit) != 0) {
            method->m_Flags |= ObjectFlag_Constructor;
        }
        if (script->code != nullptr) {
            if (ZQObjectBase* statics = Code_StaticStruct(script->code)) {
                method->m_StaticStruct.InitObject(statics);
                // The barrier follows the store, with the method as the holder of the statics
                // struct.
                GC_WriteBarrier(method, statics);
            }
        }
    } else {
        method->m_ExtensionIndex = id - FunctionId_FirstExtension;
        method->m_Name = g_ExtensionCalls.functionName(method->m_ExtensionIndex);
    }
    return true;
}

CScriptRef* Method_FromValue(const RValue* value)
{
    // The kind is checked before the cast, so other structs give null without a dynamic_cast. The
    // pointer returned is the one inside value, with no reference added.
    if (value == nullptr || value->Kind() != KIND_STRUCT || value->pObj == nullptr ||
        value->pObj->m_Kind != ZQOBJECT_KIND_METHOD) {
        return nullptr;
    }
    return dynamic_cast<CScriptRef*>(value->pObj);
}

// ---- declared parameters ---------------------------------------------------------------

int32_t Function_DeclaredLength(ZQObjectBase* method)
{
    if (method == nullptr) return 0;
    RValue length;
    JS_GetOwnProperty(method, &length, "length");
    // An own "length" wins; the wider property lookup runs just when the method itself has none.
    if (length.Kind() == KIND_UNSET) JS_GetProperty(method, &length, "length");
    return LengthFromValue(length);
}

PaddedArguments::PaddedArguments(ZQObjectBase* method, int argc, RValue* args)
    : count_(argc > 0 && args != nullptr ? argc : 0), values_(args)
{
    const int32_t declared = Function_DeclaredLength(method);
    // With 3 declared and 1 passed the code sees the argument and two undefined values, count 3.
    // With 2 declared and 4 passed the caller's array is used as it is, count 4.
    if (declared <= count_) return;
    auto* values = static_cast<RValue*>(
        MemoryManager_Alloc(sizeof(RValue) * static_cast<uint64_t>(declared), kCodeMainTag, __LINE__, true));
    // On failure the members still describe the caller's array and count, so the call goes on
    // unpadded.
    if (values == nullptr) return; // the allocator has reported it
    // RValue is trivially copyable, so this copies bits and takes no references.
    for (int i = 0; i < count_; ++i) values[i] = args[i];
    for (int i = count_; i < declared; ++i) {
        values[i].flags = 0;
        values[i].kind = KIND_UNDEFINED;
        values[i].v64 = 0;
    }
    values_ = values;
    count_ = declared;
    padded_ = true;
}

PaddedArguments::~PaddedArguments()
{
    // Frees the array alone. The values in it were plain copies that still belong to the caller,
    // so releasing them here would drop references twice.
    if (padded_) MemoryManager_Free(values_);
}

// ---- native function objects ----------------------------------------------------------

CScriptRef* Function_CreateNative(TRoutine routine, int32_t length, bool isConstructor)
{
    RValue value;
    value.flags = 0;
    NewScriptRefValue(&value);
    // value is just a carrier for the new object and releases nothing when it goes out of scope,
    // so the pointer stays good after the return.
    auto* function = static_cast<CScriptRef*>(value.pObj);
    // Makes the new function the top root while its members and its "length" slot are written.
    GCRootsGuard hold(function);
    ZQObjectBase* prototype = g_ScriptLookup.methodPrototype();
    function->m_Prototype = prototype;
    if (prototype != nullptr) GC_WriteBarrier(function, prototype);
    function->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    function->m_ClassName = "Function";
    // These hooks route member reads, deletes and definitions through the general object code, so
    // a native function acts like an ordinary object.
    function->m_GetHook = &Object_GetOwnMember;
    function->m_DeleteHook = &JS_DeleteProperty;
    function->m_DefineHook = &JS_DefineOwnProperty;
    function->m_Native = routine;
    function->m_HasInstance = &Function_HasInstance;
    if (isConstructor) {
        // A plain native function gets neither the hook nor the flag from this function.
        function->m_Construct = &ConstructPlainStruct;
        function->m_Flags |= ObjectFlag_Constructor;
    }
    // Function_DeclaredLength reads this property back, so the length given here is the count used
    // for padding.
    function->SetSlotReal(Code_Variable_FindOrAdd("length"), static_cast<double>(length), 0);
    return function;
}

// Walks the prototype chain of value in search of the struct in the function's slot 0. Returns 1
// when it is found, 0 when it is not or value is no struct, and 2 when the function is null or its
// slot 0 holds no struct.
int32_t Function_HasInstance(ZQObjectBase* function, const RValue* value)
{
    if (value == nullptr || value->Kind() != KIND_STRUCT) return 0;
    const RValue* slot = function != nullptr ? function->FindSlot(0) : nullptr;
    if (slot == nullptr || slot->Kind() != KIND_STRUCT) return 2;
    const ZQObjectBase* wanted = slot->pObj;
    if (value->pObj == nullptr) return 0;
    // Starts at the value's prototype, so the wanted object is not an instance of itself unless
    // its own chain leads back to it. Identity is compared, not content.
    for (const ZQObjectBase* p = value->pObj->m_Prototype; p != nullptr; p = p->m_Prototype) {
        if (p == wanted) return 1;
    }
    return 0;
}

// ---- questions ----------------------------------------------------------------------------

bool JS_IsCallable(const RValue* value)
{
    if (value == nullptr) return false;
    const uint32_t kind = value->Kind();
    switch (kind) {
    case KIND_NUMBER:
    case KIND_STRING:
    case KIND_UNDEFINED:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_NULL:
    case KIND_BOOL:
    case KIND_REF:
    case KIND_UNSET:
        return false;
    case KIND_STRUCT:
        // Other structs, instances included, are not callable. A number is refused too, even when
        // it is a valid function id.
        return value->pObj != nullptr && value->pObj->m_Kind == ZQOBJECT_KIND_METHOD;
    default:
        // Kinds not listed above are reported as an error rather than quietly refused; false is
        // returned when the report does not throw.
        ReportRuntimeError("unhandled type for JS_IsCallable %d", static_cast<int>(kind));
        return false;
    }
}

bool Method_IsFunctionObject(const ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_METHOD;
}
