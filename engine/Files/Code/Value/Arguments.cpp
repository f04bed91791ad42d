/*
 * Turns the script values passed to built-in functions into the C++ types those functions work
 * with, or reports why a value will not do. The integer and real accessors lean on two shared
 * readers, ReadInteger and ReadReal, which only say whether a kind is accepted; the accessor then
 * narrows the result or words the message. The two ref accessors share ReadRefIndex and differ in
 * how they judge the index it yields. Text and method values that have to be made go into nursery
 * memory, so callers do not free them. Messages take their name from CurrentBuiltin, which
 * therefore has to be set before an accessor runs.
 */
#include "engine/Files/Code/Value/Arguments.h"

#include <cstring>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Builtin_Call.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/JS_Conversion.h"
#include "engine/Files/Code/Value/Nursery.h"
#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kCodeMainTag = "Files/Code/Code_Main";
const char* BuiltinName()
{
    return Function_NameOrUnknown(CurrentBuiltin);
}

void ReportWrongType(int i, const RValue& arg, const char* expecting)
{
    // True means the wrong count has been reported already; stopping here keeps the same argument
    // from also drawing a type message.
    if (Builtin_ReportIfMissing(&arg)) return;
    ReportRuntimeError("%s argument %d incorrect type (%s) expecting a %s", BuiltinName(), i + 1,
                       RValue_KindName(&arg), expecting);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* TextOf(const RValue& v)
{
    // A string value may carry no string body. The null result is passed on, and each caller
    // decides: IsNumericText refuses it, Arg_GetString gives the empty text.
    return v.pStr != nullptr ? v.pStr->text : nullptr;
}

// A string argument the numeric accessors take: its first character is a
// digit (or, where allowed, '-' and a digit).
bool IsNumericText(const RValue& v, bool allowMinus)
{
    const char* text = TextOf(v);
    if (text == nullptr) return false;
    // Only the start of the text is examined: "12abc" passes and is left to JS_ToNumber, while
    // ".5" and " 5" are refused.
    if (IsDigit(text[0])) return true;
    // Reading text[1] stays inside the string, because a text of just "-" still has its terminator
    // there.
    return allowMinus && text[0] == '-' && IsDigit(text[1]);
}

// The number a numeric text reads as (an int64 reading is widened).
double TextNumber(const RValue& v)
{
    RValue n{};
    JS_ToNumber(&n, &v, false);
    // The conversion may leave an int64 in n, and reading that through val would take the
    // integer's bits for a double. Widening rounds integers beyond 2^53 to a nearby double.
    return n.Kind() == KIND_INT64 ? static_cast<double>(n.v64) : n.val;
}

bool IsInstance(const RValue& v)
{
    return v.pObj != nullptr && v.pObj->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

int32_t InstanceIdOf(const RValue& v)
{
    return Instance_IdOf(v.pObj);
}

// The accepted kinds of the integer accessors, read as a 64-bit integer.
// False when the kind is not accepted.
bool ReadInteger(const RValue& v, int64_t* out)
{
    switch (v.Kind()) {
    case KIND_NUMBER:
    // A bool keeps its value as a double in val, so it shares the path of a number.
    case KIND_BOOL:
        *out = Real_TruncToInt64(v.val);
        return true;
    case KIND_INT32:
    // v32 is the low half of a ref, its index; the type code in the high half is dropped, so refs
    // of different types with the same index read alike here.
    case KIND_REF:
        *out = v.v32;
        return true;
    case KIND_INT64:
        *out = v.v64;
        return true;
    case KIND_STRUCT:
        if (!IsInstance(v)) return false;
        *out = InstanceIdOf(v);
        return true;
    case KIND_STRING:
        // No minus sign is allowed: "5" reads as 5, but "-5" is refused, although Arg_GetFloat
        // takes it.
        if (!IsNumericText(v, false)) return false;
        *out = Real_TruncToInt64(TextNumber(v));
        return true;
    default:
        return false;
    }
}

// Number, bool, int32, int64, ref and numeric text (and, for floats, an
// instance and a negative numeric text) as a double.
bool ReadReal(const RValue& v, bool floatForm, double* out)
{
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        *out = v.val;
        return true;
    case KIND_INT32:
    case KIND_REF:
        *out = v.v32;
        return true;
    case KIND_INT64:
        *out = static_cast<double>(v.v64);
        return true;
    case KIND_STRUCT:
        // floatForm alone decides whether an instance is accepted, so Arg_GetReal refuses one that
        // Arg_GetFloat reads as its id.
        if (!floatForm || !IsInstance(v)) return false;
        *out = InstanceIdOf(v);
        return true;
    case KIND_STRING:
        if (!IsNumericText(v, floatForm)) return false;
        *out = TextNumber(v);
        return true;
    default:
        return false;
    }
}

// A growable text buffer freed when the scope ends (also by a script error).
struct GrowableText {
    char* start = nullptr;
    char* pos = nullptr;
    int32_t capacity = 0;
    ~GrowableText() { MemoryManager_Free(start); }
};

// Reads a handle argument; shared by the two ref accessors. False (index
// -1) for a value that is no handle of the type, which is then not checked
// against the range.
bool ReadRefIndex(const RValue* args, int i, int32_t typeCode, bool quiet, int32_t* index)
{
    const RValue& arg = args[i];
    *index = -1;
    switch (arg.Kind()) {
    case KIND_UNDEFINED:
    // A struct has to be caught here: the default branch reads through Arg_GetInt32, which would
    // accept an instance and pass its id off as a handle index.
    case KIND_STRUCT:
        if (!quiet) {
            ReportRuntimeError("%s argument %d incorrect type (%s) expecting a %s", BuiltinName(), i + 1,
                               RValue_KindName(&arg), RefType_GetName(typeCode));
        }
        return false;
    case KIND_REF: {
        // A ref packs the type code in the high 32 bits and the index in the low 32. A payload of
        // 0x0000000300000007 gives code 3 and index 7. The unsigned cast makes the shift bring in
        // zeros.
        const auto code = static_cast<int32_t>(static_cast<uint64_t>(arg.v64) >> 32);
        if (code == typeCode) {
            *index = arg.v32;
            return true;
        }
        if (!quiet) {
            ReportRuntimeError("%s argument %d incorrect type (%s) expecting a %s", BuiltinName(), i + 1,
                               RefType_GetName(code), RefType_GetName(typeCode));
        }
        return false;
    }
    // A plain number carries no type code, so it is taken as an index of whichever type the caller
    // wants. quiet is not passed on: a kind Arg_GetInt32 refuses is still reported there.
    default:
        *index = Arg_GetInt32(args, i);
        return true;
    }
}

} // namespace

double Arg_GetReal(const RValue* args, int i)
{
    double d = 0.0;
    if (ReadReal(args[i], false, &d)) return d;
    ReportWrongType(i, args[i], "Number (ZQGR)");
    return 0.0;
}

float Arg_GetFloat(const RValue* args, int i)
{
    double d = 0.0;
    if (ReadReal(args[i], true, &d)) return Real_ToFloat(d);
    ReportWrongType(i, args[i], "Number (ZQGF)");
    return 0.0f;
}

int32_t Arg_GetInt32(const RValue* args, int i)
{
    int64_t n = 0;
    // Keeps the low 32 bits instead of clamping: 4294967301 gives 5, and 2147483648 gives
    // -2147483648.
    if (ReadInteger(args[i], &n)) return static_cast<int32_t>(static_cast<uint32_t>(n));
    ReportWrongType(i, args[i], "Number (ZQGI32)");
    return 0;
}

uint32_t Arg_GetUInt32(const RValue* args, int i)
{
    const RValue& arg = args[i];
    // A real of -1 becomes int32 -1 and then 4294967295. NaN is not below 0, so it goes on to
    // ReadInteger.
    if ((arg.Kind() == KIND_NUMBER || arg.Kind() == KIND_BOOL) && arg.val < 0) {
        return static_cast<uint32_t>(Real_ToInt32(arg.val));
    }
    int64_t n = 0;
    if (ReadInteger(arg, &n)) return static_cast<uint32_t>(n);
    ReportWrongType(i, arg, "Number (ZQGU32)");
    return 0;
}

int64_t Arg_GetInt64(const RValue* args, int i)
{
    int64_t n = 0;
    if (ReadInteger(args[i], &n)) return n;
    ReportWrongType(i, args[i], "Number");
    return 0;
}

int64_t Arg_GetCount(const RValue* args, int i)
{
    const RValue& arg = args[i];
    // Only reals held as number or bool are clamped; numeric text goes through Arg_GetInt64 and
    // its plain truncation.
    if (arg.Kind() == KIND_NUMBER || arg.Kind() == KIND_BOOL) return Real_ToInt64Saturated(arg.val);
    return Arg_GetInt64(args, i);
}

bool Arg_GetBool(const RValue* args, int i)
{
    const RValue& arg = args[i];
    switch (arg.Kind()) {
    case KIND_NUMBER:
        // Exactly 0.5 is false, and so is a negative number. NaN fails the comparison and is
        // false, unlike in a bool.
        return arg.val > 0.5;
    case KIND_BOOL:
        return arg.val != 0.0; // NaN counts as true
    case KIND_PTR:
    case KIND_STRUCT:
        return arg.ptr != nullptr;
    case KIND_INT32:
    case KIND_REF:
        // For a ref only the index is compared, so one with index 0 is false whatever its type.
        return arg.v32 > 0;
    case KIND_INT64:
        return arg.v64 > 0;
    case KIND_UNDEFINED:
        return false;
    // Strings end up here, even "1" or "true": text is not read as a truth value.
    default:
        ReportWrongType(i, arg, "Boolean (ZQGB)");
        return false;
    }
}

intptr_t Arg_GetPtr(const RValue* args, int i)
{
    const RValue& arg = args[i];
    switch (arg.Kind()) {
    case KIND_NUMBER:
        return static_cast<intptr_t>(Real_TruncToInt64(arg.val));
    case KIND_PTR:
    case KIND_INT64:
        return static_cast<intptr_t>(arg.v64);
    case KIND_INT32:
    case KIND_REF:
        return static_cast<intptr_t>(arg.v32);
    default:
        ReportWrongType(i, arg, "Number or Pointer");
        // The refusal value is -1 rather than 0, because 0 is an ordinary result for a null
        // pointer.
        return -1;
    }
}

void* Arg_GetPtrOnly(const RValue* args, int i)
{
    const RValue& arg = args[i];
    if (arg.Kind() == KIND_PTR) return arg.ptr;
    ReportWrongType(i, arg, "Pointer");
    return nullptr;
}

const char* Arg_GetString(const RValue* args, int i)
{
    const RValue& arg = args[i];
    switch (arg.Kind()) {
    case KIND_STRING: {
        const char* text = TextOf(arg);
        return text != nullptr ? text : g_EmptyText;
    }
    case KIND_NUMBER:
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_UNDEFINED:
    case KIND_STRUCT:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF: {
        // The length of the text is not known beforehand, so it is built in a heap buffer that
        // RValue_ToText may replace through the addresses it gets, then copied to the nursery.
        GrowableText buffer;
        buffer.start = static_cast<char*>(MemoryManager_Alloc(16, kCodeMainTag, __LINE__, false));
        if (buffer.start == nullptr) return g_EmptyText;
        buffer.start[0] = '\0';
        buffer.pos = buffer.start;
        buffer.capacity = 16;
        RValue_ToText(&arg, &buffer.pos, &buffer.start, &buffer.capacity);
        auto* text = static_cast<char*>(Nursery_Alloc(static_cast<size_t>(buffer.capacity)));
        if (text == nullptr) return g_EmptyText;
        // pos stands at the terminator, and the extra byte copies it: for "42" the difference is 2
        // and 3 bytes are copied.
        std::memcpy(text, buffer.start, static_cast<size_t>(buffer.pos - buffer.start) + 1);
        return text;
    }
    default:
        ReportWrongType(i, arg, "String (ZQGS)");
        return g_EmptyText;
    }
}

RValueArray* Arg_GetArray(const RValue* args, int i, bool forWriting)
{
    const RValue& arg = args[i];
    if (arg.Kind() != KIND_ARRAY) {
        if (Builtin_ReportIfMissing(&arg)) return nullptr;
        ReportRuntimeError("%s :: argument %d is not an array", BuiltinName(), i);
        return nullptr;
    }
    // An array value may have no body, so the pointer is tested before its flags. That null is
    // returned without a message, and callers must expect it.
    if (forWriting && arg.pArray != nullptr && (arg.pArray->flags & ARRAY_FLAG_IMMUTABLE) != 0) {
        ReportRuntimeError("%s :: argument %d cannot be an immutable array", BuiltinName(), i);
        return nullptr;
    }
    return arg.pArray;
}

ZQObjectBase* Arg_GetStruct(const RValue* args, int i)
{
    const RValue& arg = args[i];
    // Compares the whole kind word, not Kind(), so a struct value with marker bits in that word is
    // refused, as is one with a null object.
    if (arg.kind == KIND_STRUCT && arg.pObj != nullptr) {
        if (!IsInstance(arg)) return arg.pObj;
        ReportRuntimeError("%s argument %d cannot be an instance", BuiltinName(), i + 1);
        return nullptr;
    }
    if (Builtin_ReportIfMissing(&arg)) return nullptr;
    ReportRuntimeError("%s argument %d incorrect type (%s) needs to be a struct", BuiltinName(), i + 1,
                       RValue_KindName(&arg));
    return nullptr;
}

RValue* Arg_GetMethod(RValue* args, int i, CInstance* self, CInstance* other)
{
    RValue& arg = args[i];
    if (!RValue_IsMethodOrFunction(&arg)) {
        if (Builtin_ReportIfMissing(&arg)) return nullptr;
        ReportRuntimeError("%s :: argument %d is neither a method or a function", BuiltinName(), i);
        return nullptr;
    }
    // This is the caller's own argument slot, not a copy, so it lasts only as long as args does.
    if (arg.Kind() == KIND_STRUCT) return &arg;

    // A function number: an unbound method value made by the "method"
    // built-in from (undefined, the function id).
    int32_t methodId = -1;
    // Stays null both when the name is not found and when it has no routine, so one test below
    // covers both.
    TRoutine method = nullptr;
    if (Function_Find("method", &methodId)) Function_GetInfo(methodId, nullptr, &method, nullptr);
    if (method == nullptr) {
        ReportRuntimeError("%s :: argument %d names a function, but method values cannot be made", BuiltinName(),
                           i);
        return nullptr;
    }
    auto* value = static_cast<RValue*>(Nursery_Alloc(sizeof(RValue)));
    if (value == nullptr) return nullptr;
    // The built-in writes its result into this slot, so it must already be a well-formed value
    // holding nothing.
    std::memset(static_cast<void*>(value), 0, sizeof(RValue));
    value->kind = KIND_UNDEFINED;
    RValue methodArgs[2];
    std::memset(static_cast<void*>(methodArgs), 0, sizeof methodArgs);
    methodArgs[0].kind = KIND_UNDEFINED;
    // The cast to 32 bits strips the ref's type code and leaves the bare function id.
    methodArgs[1].InitReal(arg.Kind() == KIND_REF ? static_cast<double>(static_cast<uint32_t>(arg.v64))
                                                  : RValue_ToReal(&arg));
    method(*value, self, other, 2, methodArgs);
    return value;
}

int32_t Arg_GetRefIndex(const RValue* args, int i, int32_t typeCode, int32_t max, void* const* table, bool skip,
                        bool quiet)
{
    int32_t index = -1;
    if (!ReadRefIndex(args, i, typeCode, quiet, &index)) return -1;
    // The order matters: the table is read only after both bounds have passed. With max 3, the
    // indexes 0 to 2 reach it.
    if (!skip && (index < 0 || index >= max || (table != nullptr && table[index] == nullptr))) {
        ReportRuntimeError("%s argument %d invalid reference to (%s) - requested %d max is %d", BuiltinName(), i + 1,
                           RefType_GetName(typeCode), index, max);
    }
    return index;
}

int32_t Arg_GetRefChecked(const RValue* args, int i, int32_t typeCode, RefIndexValidator validator, bool skip,
                          bool quiet)
{
    int32_t index = -1;
    if (!ReadRefIndex(args, i, typeCode, quiet, &index)) return -1;
    // The validator gets the index unfiltered, negative values included, so it has to do its own
    // bounds check.
    if (!skip && validator != nullptr && !validator(index)) {
        ReportRuntimeError("%s argument %d invalid reference to (%s) - requested %d", BuiltinName(), i + 1,
                           RefType_GetName(typeCode), index);
    }
    return index;
}

void Builtin_RequireInstance(CInstance* self)
{
    const ZQObjectBase* object = Instance_AsObject(self);
    if (object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE) return;
    ReportRuntimeError("%s() must be called in an instance context", BuiltinName());
}

bool Arg_CheckCount(int argc, int least, int most)
{
    // A negative most means no upper limit: least 1 with most -1 accepts 1, 2 or 20 arguments,
    // while 2 and 3 accept just those two counts.
    if (argc >= least && (most < 0 || argc <= most)) return true;
    Builtin_ReportWrongArgumentCount(CurrentBuiltin);
    return false;
}
