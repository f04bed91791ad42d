// Calls from bytecode: built-ins, scripts and extension functions by number,
// calls through function values, and the specialised built-in and script
// calls the preparation puts in place of the generic one.

#include <cstring>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Builtin_Call.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/VM/CodeProfiler.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"

namespace {

// A call to this number takes the real function number from its first argument.
constexpr int32_t kScriptCallIndirect = 499999;
// The upper half of a reference value that names a script; the lower half is the function number.
// PushRef builds it from type 5.
constexpr int64_t kScriptRefType = 0x1000005;

RValue Undefined()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// Native routines get their arguments as an aligned array: the values stay
// where they are when the stack is aligned, else move 4 bytes down for the
// call (the room below the stack pointer is free).
RValue* AlignedArguments(uint8_t* sp, int argc)
{
    // Entries lie on 4-byte boundaries, so an unaligned sp is exactly 4 bytes off: one ending in C
    // moves to 8. The ranges overlap, hence memmove.
    if (VMStack_IsAligned(sp)) return reinterpret_cast<RValue*>(sp);
    std::memmove(sp - 4, sp, static_cast<size_t>(argc) * 16);
    return reinterpret_cast<RValue*>(sp - 4);
}

// Releases the arguments a native call was given and leaves the result in
// their place (a push when there were none).
uint8_t* FinishNativeCall(uint8_t* sp, RValue* args, int argc, RValue& result)
{
    // Released through args, not sp, because the arguments may have been moved down 4 bytes and
    // the copies there are the ones that count.
    for (int i = 0; i < argc; ++i) VMStack_ReleaseValue(reinterpret_cast<uint8_t*>(args + i));
    if (ExceptionUnwinding) {
        // The handler's level resumes at its own stack position.
        result.Free();
        return sp;
    }
    // The result goes where the last argument was, measured from the original sp so that the stack
    // keeps its own alignment. Three arguments give sp + 32; none gives sp - 16, which is a push.
    uint8_t* top = sp + 16 * argc - 16;
    VMStack_StoreValue(top, result);
    return top;
}

// On a native exception the arguments are released before it goes on: the
// level that catches it resumes above them.
struct ArgumentsOnThrow {
    RValue* args;
    int argc;
    bool done = false;
    ~ArgumentsOnThrow()
    {
        if (done) return;
        for (int i = 0; i < argc; ++i) VMStack_ReleaseValue(reinterpret_cast<uint8_t*>(args + i));
    }
};

// Where a built-in called from bytecode finds its arguments on the stack.
struct BuiltinArgumentsScope {
    uint8_t* savedAt;
    int32_t savedCount;
    BuiltinArgumentsScope(uint8_t* at, int32_t count) : savedAt(VM_BuiltinArgsAt), savedCount(VM_BuiltinArgCount)
    {
        VM_BuiltinArgsAt = at;
        VM_BuiltinArgCount = count;
    }
    ~BuiltinArgumentsScope()
    {
        VM_BuiltinArgsAt = savedAt;
        VM_BuiltinArgCount = savedCount;
    }
};

// Runs a built-in by its table index and leaves its result in place of the arguments. An unknown
// index, or a record with no function, is an error and leaves the stack as it was.
uint8_t* CallBuiltinFromStack(int32_t index, int argc, uint8_t* sp, VMContext* context)
{
    RFunction* record = Function_Get(index);
    if (record == nullptr || record->function == nullptr) {
        VM_Error(context, "attempting to call invalid function with script index %d", index);
        return sp;
    }
    RValue* args = AlignedArguments(sp, argc);
    RValue result = Undefined();
    ArgumentsOnThrow onThrow{args, argc};
    if (g_ProfilerActive) g_CodeProfiler.push(ProfilerKind_Builtin, static_cast<uint32_t>(index));
    {
        const Profiler_PopIfEnabled section;
        StackTraceFrameGuard frame(record->name, -1);
        GCRootsGuard root(nullptr);
        BuiltinArgumentsScope where(sp, argc);
        Builtin_Call(record, record->function, result, context->self, context->other, argc, args);
    }
    // The native call may have run bytecode on a level of its own, so this level is made current
    // again before anything else uses the stack.
    VM_CurrentContext = context;
    onThrow.done = true;
    return FinishNativeCall(sp, args, argc, result);
}

uint8_t* CallExtensionFromStack(int32_t id, int argc, uint8_t* sp, VMContext* context)
{
    RValue* args = AlignedArguments(sp, argc);
    RValue result = Undefined();
    ArgumentsOnThrow onThrow{args, argc};
    g_ExtensionCalls.callById(context->self, context->other, id, argc, args, &result);
    VM_CurrentContext = context;
    onThrow.done = true;
    return FinishNativeCall(sp, args, argc, result);
}

// Bytecode is preferred over a compiled entry. With bytecode, VM_CallCode only enters the unit,
// and the returned stack pointer is the callee's; a compiled function has already finished and
// left its result. A null script is reported here, so callers may pass a failed lookup on.
uint8_t* CallScriptFromStack(CScript* script, int argc, uint8_t* sp, VMContext* context)
{
    if (script == nullptr) {
        VM_Error(context, "call to non-existent script\n");
        return sp;
    }
    if (script->code != nullptr) return VM_CallCode(script->code, argc, sp, context, nullptr);
    if (script->compiledEntry != nullptr) return VM_CallCompiled(script->compiledEntry->function, argc, sp, context);
    VM_Error(context, "call to non-existent script\n");
    return sp;
}

// Sorts a function number by range: below FunctionId_FirstScript are built-ins, from there up to
// and including FunctionId_FirstExtension are scripts, and above that are extension functions,
// whose ids therefore start at 1. Negative numbers are errors.
uint8_t* CallFunctionNumber(int32_t f, int argc, uint8_t* sp, VMContext* context)
{
    if (f == kScriptCallIndirect) {
        if (argc < 1) {
            VM_Error(context, "call of script 499999 without the number of the function to call");
            return sp;
        }
        // With three arguments, the first gives the number and the call goes on with the other
        // two. The entry is released and stepped over before the dispatch, so the callee does not
        // see it.
        RValue number = VMStack_LoadValue(sp);
        f = RValue_ToInt32(&number);
        VMStack_ReleaseValue(sp);
        sp += 16;
        --argc;
        // Refused, because the number has been replaced once already and the ranges below would
        // take it for an ordinary function.
        if (f == kScriptCallIndirect) {
            VM_Error(context, "call of script 499999 names itself");
            return sp;
        }
    }
    if (f >= 0 && f < FunctionId_FirstScript) return CallBuiltinFromStack(f, argc, sp, context);
    if (f >= FunctionId_FirstScript && f <= FunctionId_FirstExtension) {
        return CallScriptFromStack(g_ScriptLookup.get(f - FunctionId_FirstScript), argc, sp, context);
    }
    if (f > FunctionId_FirstExtension) return CallExtensionFromStack(f - FunctionId_FirstExtension, argc, sp, context);
    VM_Error(context, "attempting to call invalid function with script index %d", f);
    return sp;
}

// A ptr value names an object only when it points at a registered one.
ZQObjectBase* RegisteredObject(void* pointer)
{
    if (pointer == nullptr) return nullptr;
    for (int32_t i = 0; i < g_ObjectTable.capacity; ++i) {
        if (g_ObjectTable.entries[i] == pointer) return g_ObjectTable.entries[i];
    }
    return nullptr;
}

// The self a call through a value runs with: the method's bound self, else
// the struct, ptr or instance the self value names; numbers mean the
// current self. Null (after a report) when an instance id names nothing.
bool ChooseSelf(VMContext* context, const CScriptRef* method, const RValue& selfValue, CInstance** out)
{
    // A self bound to the method wins over the one the call supplies.
    if (method->m_BoundSelf.Kind() == KIND_STRUCT && method->m_BoundSelf.pObj != nullptr) {
        *out = Object_AsInstance(method->m_BoundSelf.pObj);
        return true;
    }
    switch (selfValue.Kind()) {
    case KIND_STRUCT:
        if (selfValue.pObj != nullptr) {
            *out = Object_AsInstance(selfValue.pObj);
            return true;
        }
        break;
    case KIND_PTR:
        if (ZQObjectBase* object = RegisteredObject(selfValue.ptr)) {
            *out = Object_AsInstance(object);
            return true;
        }
        break;
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL: {
        const int32_t id = RValue_ToInt32(&selfValue);
        // Only numbers from 100000 up are looked up as instance ids; a smaller one such as 7 keeps
        // the current self.
        if (id >= 100000) {
            CInstance* instance = g_InstanceCalls.findById(id);
            if (instance == nullptr) {
                VM_Error(context, "Unable to get object for index %d\n", id);
                return false;
            }
            *out = instance;
            return true;
        }
        *out = context->self;
        return true;
    }
    default:
        break;
    }
    *out = context->self;
    return true;
}

// The stack holds the function at sp, the self value at sp + 16 and argc arguments from sp + 32. A
// function number or script reference is first turned into a method value. A unit with bytecode is
// then entered and continues in this context, while anything else runs to its end here.
uint8_t* CallThroughValue(uint32_t word, uint8_t* sp, VMContext* context)
{
    int argc = static_cast<int>(word & 0xFFFF);
    RValue function = VMStack_LoadValue(sp);
    const RValue selfValue = VMStack_LoadValue(sp + 16);

    RValue made = Undefined();
    // The method value made for a number belongs to this call and is released on each way out.
    struct ReleaseMade {
        RValue& value;
        ~ReleaseMade() { value.Free(); }
    } releaseMade{made};
    const uint32_t kind = function.Kind();
    const bool numeric = kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
    if (numeric || (kind == KIND_REF && (function.v64 >> 32) == kScriptRefType)) {
        const int32_t id = kind == KIND_REF ? function.v32 : RValue_ToInt32(&function);
        if (!Method_MakeForFunctionId(&made, id, context->self, context->other)) {
            VM_Error(context, "attempting to call invalid function with script index %d", id);
            return sp;
        }
    } else if (kind == KIND_UNSET) {
        ReportRuntimeError("Invalid callv target");
        return sp;
    }
    // A method made from a number is used if there is one; otherwise the value on the stack must
    // itself be a method.
    const RValue& callee = made.Kind() == KIND_STRUCT ? made : function;
    CScriptRef* method = Method_FromValue(&callee);
    if (method == nullptr) {
        if (VM_BadRefsIgnored) {
            // The function, the self value and the arguments collapse into one undefined result.
            // With two arguments, four entries go and the result lands at sp + 48.
            for (int i = 0; i < argc + 2; ++i) VMStack_ReleaseValue(sp + 16 * i);
            uint8_t* top = sp + 16 * (argc + 2) - 16;
            VMStack_StoreValue(top, Undefined());
            return top;
        }
        VM_Error(context, "Invalid callv target #2");
        return sp;
    }
    // The stack entry that holds the method is released below while the method is still needed, so
    // the collector is kept from taking it.
    GCRootsGuard holdMethod(method);

    CInstance* self = nullptr;
    // Must come before the releases below, since selfValue is a raw copy of the entry at sp + 16.
    if (!ChooseSelf(context, method, selfValue, &self)) return sp;
    CInstance* other = GameOptions_MethodOtherIsCaller() ? context->self : context->other;
    VMStack_ReleaseValue(sp);
    VMStack_ReleaseValue(sp + 16);
    uint8_t* args = sp + 32;

    const CScript* script = method->m_Script;
    if (script != nullptr && script->code != nullptr && script->code->vm != nullptr) {
        CCode* code = script->code;
        // Padding reaches the function's declared count as well as the unit's.
        const int32_t declared = Function_DeclaredLength(method);
        ZQObjectBase* locals = nullptr;
        if ((code->flags & CodeFlag_NoLocals) == 0) locals = MakeLocals(code->localsCount);
        if (declared > argc) {
            // May move the whole stack to a new block. From here on only args is valid, not sp.
            args = VMStack_Ensure(args, context, 16 * (declared - argc) + VMStack_CallReserve);
            // Missing arguments belong above the given ones. With 2 given and 4 declared, the two
            // move down 32 bytes and undefined fills the entries at args + 32 and args + 48.
            std::memmove(args - 16 * (declared - argc), args, static_cast<size_t>(argc) * 16);
            args -= 16 * (declared - argc);
            for (int i = argc; i < declared; ++i) VMStack_StoreValue(args + 16 * i, Undefined());
            argc = declared;
        }
        uint8_t* top = VM_CallCode(code, argc, args, context, locals);
        // True only when VM_CallCode really entered the unit with these locals; otherwise the
        // context still describes another one and its flag must be left alone.
        if (context->code == code && context->locals == locals) {
            // Unless the unit's locals escape, the return frees them.
            context->localsGiven = (code->flags & CodeFlag_KeepMethodLocals) != 0 ? 1 : 0;
        }
        // Set only after VM_CallCode has saved the caller's self and other in the frame. Set
        // earlier, the return would restore the callee's values to the caller.
        context->self = self;
        context->other = other;
        // Arrays that have no owner yet take this value when PushAC writes through them.
        g_CurrentArrayOwner = reinterpret_cast<uintptr_t>(self);
        return top;
    }

    // Without bytecode, the method needs some other way to run: a native, a compiled function, an
    // extension index or a script's compiled entry.
    if (method->m_Native == nullptr && method->m_Compiled == nullptr && method->m_ExtensionIndex < 0 &&
        (script == nullptr || script->compiledEntry == nullptr)) {
        VM_Error(context, "Invalid callv target #1");
        return sp;
    }
    RValue* aligned = AlignedArguments(args, argc);
    RValue result = Undefined();
    ArgumentsOnThrow onThrow{aligned, argc};
    Function_CallScriptRef(self, other, &result, method, argc, aligned);
    VM_CurrentContext = context;
    onThrow.done = true;
    for (int i = 0; i < argc; ++i) VMStack_ReleaseValue(reinterpret_cast<uint8_t*>(aligned + i));
    if (ExceptionUnwinding) {
        result.Free();
        return sp;
    }
    // The two entries released above leave room even without arguments: the result then lands at
    // sp + 16, where the self value was.
    uint8_t* top = args + 16 * argc - 16;
    VMStack_StoreValue(top, result);
    return top;
}

} // namespace

// The low 16 bits of the word are the argument count. Type 1 says where the function comes from:
// Int32 means its number is in the operand, Variable means it is a value on the stack.
LH_VM_HANDLER(DoCall)
{
    const int argc = static_cast<int>(word & 0xFFFF);
    switch (VMWord_Type1(word)) {
    case VMType_Int32:
        return CallFunctionNumber(static_cast<int32_t>(operand[0]), argc, sp, context);
    case VMType_Variable:
        return CallThroughValue(word, sp, context);
    default:
        VM_Error(context, "DoCall :: Execution Engine type error");
        return sp;
    }
}

// Skips the range checks of CallFunctionNumber, so the operand must already be known to be a
// built-in's number.
LH_VM_HANDLER(DoCallBuiltinFast)
{
    return CallBuiltinFromStack(static_cast<int32_t>(operand[0]), static_cast<int>(word & 0xFFFF), sp, context);
}

// The operand is still a full function number, so the script base is subtracted. The script is
// looked up on each call, and a missing one is reported by CallScriptFromStack.
LH_VM_HANDLER(DoCallScriptFast)
{
    CScript* script = g_ScriptLookup.get(static_cast<int32_t>(operand[0]) - FunctionId_FirstScript);
    return CallScriptFromStack(script, static_cast<int>(word & 0xFFFF), sp, context);
}
