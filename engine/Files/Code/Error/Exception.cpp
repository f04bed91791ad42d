#include "engine/Files/Code/Error/Exception.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/Struct_Text.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Error/ErrorContext.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Code/Object/GlobalObject.h"
#include "engine/Platform/MemoryManager.h"

RValue UnhandledExceptionHandler = {{0.0}, 0, KIND_UNDEFINED};
RValue CurrentException = {{0.0}, 0, KIND_UNDEFINED};
bool ExceptionPending = false;
bool ExceptionUnwinding = false;
VMContext* ExceptionHandlerContext = nullptr;

namespace {

constexpr const char* kExceptionClass = "ZQQVLException";

// The value of the last native throw, kept counted until the next one.
RValue ThrownValue = {{0.0}, 0, KIND_UNDEFINED};

RValue Undefined()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// The text form of a value.
std::string ValueText(const RValue& value)
{
    char* start = nullptr;
    char* writePos = nullptr;
    int32_t capacity = 0;
    RValue_ToText(&value, &writePos, &start, &capacity);
    std::string text = start != nullptr ? std::string(start, static_cast<size_t>(writePos - start)) : std::string();
    if (start != nullptr) MemoryManager_Free(start);
    return text;
}

// The text of a string value, null for anything else.
const char* StringText(const RValue* value)
{
    if (value == nullptr || value->Kind() != KIND_STRING) return nullptr;
    const char* text = RValueString::Text(value->pStr);
    return text != nullptr ? text : "";
}

// A struct value's own member cell by name, or null.
RValue* MemberOf(const RValue& structValue, const char* name)
{
    if (structValue.Kind() != KIND_STRUCT || structValue.pObj == nullptr) return nullptr;
    return ZQObjectBase_FindSlotByName(structValue.pObj, name);
}

// A callable value in the script-language sense: a method object.
bool IsMethodValue(const RValue& value)
{
    return value.Kind() == KIND_STRUCT && value.pObj != nullptr && value.pObj->m_Kind == ZQOBJECT_KIND_METHOD;
}

// Replaces CurrentException by a counted copy of value.
void SetCurrentException(const RValue& value)
{
    RValue copy;
    copy.flags = 0;
    copy.CopyConstruct(value);
    CurrentException.Free();
    CurrentException = copy;
}

// A new plain struct with the ordinary member hooks.
ZQObjectBase* NewStructObject()
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return nullptr;
    object->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    object->m_GetHook = g_ObjectStandardHooks.get;
    object->m_DeleteHook = g_ObjectStandardHooks.del;
    object->m_DefineHook = g_ObjectStandardHooks.define;
    return object;
}

// [noreturn] helper: throws value natively, taking over the reference that
// value holds.
[[noreturn]] void ThrowNativeOwned(RValue& value)
{
    ThrownValue.Free();
    ThrownValue = value;
    value = Undefined();
    throw ZQQVLException(ThrownValue);
}

} // namespace

// ---- the exception struct -----------------------------------------------------

void MakeExceptionStruct(RValue* result, const char* message, const char* longMessage, const char* scriptName,
                         int32_t line, std::vector<std::string>& stackTexts)
{
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;

    ZQObjectBase* exception = NewStructObject();
    if (exception == nullptr) {
        stackTexts.clear();
        return;
    }
    // Held on the root stack while it is filled: every member write may
    // allocate.
    GCRootsGuard holdException(exception);

    // The prototype made for this exception alone.
    ZQObjectBase* prototype = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_PROTOTYPE);
    if (prototype != nullptr) {
        prototype->m_ClassName = "[[ZQQVLException]]";
        prototype->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
        prototype->m_Prototype = nullptr;
        prototype->m_GetHook = g_ObjectStandardHooks.get;
    }
    exception->m_ClassName = kExceptionClass;
    exception->m_Prototype = prototype;
    if (prototype != nullptr) {
        GC_WriteBarrier(exception, prototype);
        // The exception prints as the struct it is.
        ZQObjectBase* toString = Function_CreateNative(&Struct_ToText, 0, false);
        prototype->SetSlotObject(Code_Variable_FindOrAdd("toString"), toString, MEMBER_FLAGS_RUNTIME);
    }

    exception->AddString("message", message != nullptr ? message : "", 0);
    exception->AddString("longMessage", longMessage != nullptr ? longMessage : "", 0);
    exception->AddString("script", scriptName != nullptr ? scriptName : "", 0);
    exception->AddReal("line", static_cast<double>(line), 0);

    // The stack texts, stored from the last index down so the array grows once.
    RValue trace;
    trace.flags = 0;
    trace.kind = KIND_ARRAY;
    trace.pArray = Array_Create();
    if (trace.pArray == nullptr) trace = Undefined();
    for (size_t i = stackTexts.size(); trace.Kind() == KIND_ARRAY && i-- > 0;) {
        RValue text;
        text.flags = 0;
        RValue_MakeString(&text, stackTexts[i].c_str());
        Array_SetElement(&trace, &text, exception, static_cast<int32_t>(i));
        text.Free();
    }
    stackTexts.clear();
    exception->AddValue("stacktrace", &trace, 0);
    trace.Free();

    result->InitObject(exception);
}

bool Exception_IsExceptionStruct(const RValue& value)
{
    if (value.Kind() != KIND_STRUCT || value.pObj == nullptr) return false;
    const char* className = value.pObj->m_ClassName;
    return className != nullptr && std::strcmp(className, kExceptionClass) == 0;
}

const char* ZQQVLException::Message() const
{
    if (const char* text = StringText(&value)) return text;
    if (Exception_IsExceptionStruct(value)) {
        if (const char* text = StringText(MemberOf(value, "message"))) return text;
    }
    return "";
}

// ---- native throw and catch ------------------------------------------------------

void Exception_ThrowNative(const RValue& value)
{
    RValue kept;
    kept.flags = 0;
    kept.CopyConstruct(value);
    ThrowNativeOwned(kept);
}

CompiledTry::CompiledTry() : rootDepth_(GCRoots_Depth()) {}

void CompiledTry::Catch(const ZQQVLException& exception, RValue* catchVariable) const
{
    const int depth = GCRoots_Depth();
    if (depth > rootDepth_) GCRoots_Pop(depth - rootDepth_);
    if (catchVariable != nullptr) catchVariable->AssignValue(exception.value);
}

// ---- exceptions nothing caught ------------------------------------------------

namespace {

// Runs the game's handler for an uncaught value and gives the exit code.
int32_t CallGameHandler(const RValue& value)
{
    RValue result;
    result.flags = 0;
    result.InitReal(1.0);
    ExceptionPending = false;

    // The handler value is copied: the handler may replace itself.
    RValue handler;
    handler.flags = 0;
    handler.CopyConstruct(UnhandledExceptionHandler);
    RValue argument;
    argument.flags = 0;
    argument.CopyConstruct(value);
    RValue* args[1] = {&argument};
    CInstance* global = Object_AsInstance(GlobalObject);
    try {
        CallMethod(global, global, &result, 1, &handler, args);
    } catch (const ZQQVLException&) {
        // A handler that throws in turn has given no result, and the
        // exception it threw has nowhere left to go: the default code stands.
        result.Free();
        result.InitReal(1.0);
    }
    argument.Free();
    handler.Free();

    // From here on the program is ending: nothing more is reported, which
    // also silences the complaint about a result that is no number.
    ErrorSuppressed = true;
    const int32_t exitCode = RValue_ToInt32(&result);
    result.Free();
    return exitCode;
}

// The error text of an uncaught value.
void ShowUncaught(const RValue& value)
{
    TErrStreamConsole collector;
    if (Exception_IsExceptionStruct(value)) {
        const std::string rule(92, '#');
        collector.Output("%s\n", rule.c_str());
        const char* longMessage = StringText(MemberOf(value, "longMessage"));
        collector.Puts(longMessage != nullptr ? longMessage : "");
        collector.Output("%s\n", rule.c_str());
        const RValue* trace = MemberOf(value, "stacktrace");
        if (trace != nullptr && trace->Kind() == KIND_ARRAY && trace->pArray != nullptr) {
            const RValueArray* frames = trace->pArray;
            for (int32_t i = 0; i < frames->length; ++i) {
                const char* text = StringText(&frames->elements[i]);
                collector.Output("%s\n", text != nullptr ? text : "");
            }
        }
    } else {
        collector.Output("%s\n", ValueText(value).c_str());
    }
    ShowErrorText(collector.Text() != nullptr ? collector.Text() : "", true);
}

} // namespace

void HandleUncaughtException(const ZQQVLException& exception)
{
    // A counted copy: the game's handler may throw again, which would
    // release the value the exception object points at.
    RValue value;
    value.flags = 0;
    value.CopyConstruct(exception.value);
    int32_t exitCode = 1;

    if (IsMethodValue(UnhandledExceptionHandler) || RValue_IsMethodOrFunction(&UnhandledExceptionHandler)) {
        exitCode = CallGameHandler(value);
    } else if (Runner_JsonErrors()) {
        const std::string json = Json_Stringify(&value, true);
        std::fprintf(stderr, "FATAL ERROR:\n%s\n", json.c_str());
        std::fflush(stderr);
    } else {
        ShowUncaught(value);
    }
    value.Free();

    ExitCode = exitCode;
    try {
        g_ErrorContext.shutdownRunner();
    } catch (...) {
        // The process ends either way; a failing shutdown step changes nothing.
    }
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void Exception_ForgetUnhandledHandler()
{
    if (UnhandledExceptionHandler.Kind() == KIND_STRUCT && UnhandledExceptionHandler.pObj != nullptr) {
        ObjectContainer_Remove(UnhandledExceptionHandler.pObj);
    }
    RValue previous = UnhandledExceptionHandler;
    UnhandledExceptionHandler = Undefined();
    previous.Free();
}

// ---- throwing inside the interpreter -----------------------------------------

void Exception_ThrowValue(const RValue& value)
{
    ArrayIndexError_Clear();
    SetCurrentException(value);
    ExceptionPending = true;
    Exception_Dispatch();
}

void Exception_Dispatch()
{
    // The try records of running bytecode come first.
    if (VM_DispatchException()) return;
    ExceptionUnwinding = false;

    if (Exception_IsExceptionStruct(CurrentException)) Exception_ThrowNative(CurrentException);

    const std::string text = ValueText(CurrentException);
    const char* callstack = nullptr;
    if (CurrentException.Kind() == KIND_STRUCT) {
        if (const RValue* member = MemberOf(CurrentException, "callstack")) {
            static thread_local std::string callstackText;
            callstackText = ValueText(*member);
            callstack = callstackText.c_str();
        }
    }
    if (callstack != nullptr) {
        ReportRuntimeError("Unable to find a handler for exception %s\n%s\n", text.c_str(), callstack);
    } else {
        ReportRuntimeError("Unable to find a handler for exception %s\n", text.c_str());
    }
}

void JS_ThrowReferenceError(const char* message)
{
    ZQObjectBase* error = NewStructObject();
    if (error == nullptr) return;
    RValue thrown;
    thrown.flags = 0;
    thrown.InitObject(error);
    {
        GCRootsGuard holdError(error);
        error->m_ClassName = "Error";
        error->m_Prototype = nullptr;
        error->AddString("message", message != nullptr ? message : "", 0);
        error->AddString("name", "ReferenceError", 0);
        error->AddString("callstack", "", 0);

        // The constructor record, kept in the error's internal slot 0.
        ZQObjectBase* constructor = NewStructObject();
        if (constructor != nullptr) {
            GCRootsGuard holdConstructor(constructor);
            constructor->AddObject("constructor", error, 6);
            error->SetSlotObject(0, constructor, 6);
        }
    }
    SetCurrentException(thrown);
    ExceptionPending = true;
    Exception_Dispatch();
}

// ---- built-ins -----------------------------------------------------------------

void F_TryHook(RValue& /*result*/, CInstance*, CInstance*, int argc, RValue* args)
{
    VM_TryHook(argc, args);
}

void F_TryUnhook(RValue& /*result*/, CInstance*, CInstance*, int, RValue*)
{
    VM_TryUnhook();
}

void F_Throw(RValue& /*result*/, CInstance*, CInstance*, int argc, RValue* args)
{
    const RValue value = argc > 0 && args != nullptr ? args[0] : Undefined();
    SetCurrentException(value);
    ExceptionPending = true;
    Exception_Dispatch();
}

void F_FinishCatch(RValue& /*result*/, CInstance*, CInstance*, int, RValue*)
{
    ExceptionPending = false;
    ExceptionHandlerContext = nullptr;
}

void F_FinishFinally(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    if (!ExceptionPending) return;
    Exception_Dispatch();
    result.AssignValue(CurrentException);
}

void F_ExceptionUnhandledHandler(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // A plain copy: the argument stays the caller's.
    RValue handler = argc > 0 && args != nullptr ? args[0] : Undefined();
    switch (handler.Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF: {
        const int32_t index = RValue_ToInt32(&handler);
        // The number becomes an unbound method, as "method" (undefined, index) makes it.
        RValue made = Undefined();
        if (!Method_MakeForFunctionId(&made, index, self, other)) {
            ReportRuntimeError("attempting to call invalid function with script index %d", index);
            return;
        }
        // A method is a struct value, which holds no counted reference.
        if (IsMethodValue(made)) {
            handler = made;
        } else {
            made.Free();
            handler = Undefined();
            handler.InitReal(static_cast<double>(index));
        }
        break;
    }
    case KIND_UNDEFINED:
        break;
    default:
        if (!IsMethodValue(handler)) {
            ReportRuntimeError("argument needs to be callable");
            return;
        }
        break;
    }

    // The handler must outlive every script reference to it.
    if (UnhandledExceptionHandler.Kind() == KIND_STRUCT && UnhandledExceptionHandler.pObj != nullptr) {
        ObjectContainer_Remove(UnhandledExceptionHandler.pObj);
    }
    if (handler.Kind() == KIND_STRUCT && handler.pObj != nullptr) ObjectContainer_Add(handler.pObj);

    // The previous handler is the result; result may share a body with it.
    RValue previous = UnhandledExceptionHandler;
    UnhandledExceptionHandler = Undefined();
    UnhandledExceptionHandler.CopyConstruct(handler);
    result.AssignValue(previous);
    previous.Free();
}
