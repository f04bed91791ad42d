#include "engine/Files/Code/Value/JS_Conversion.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/Method_Accessor.h"
#include "engine/Files/Code/Value/NumberFormat.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"

namespace {

// ---- text to number ---------------------------------------------------------------

locale_t JsCLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool IsContinuation(const char* p, int i)
{
    return (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80;
}

// Decodes one multi-byte UTF-8 code point at p (p[0] >= 0x80). An ill-formed
// or overlong sequence reads as U+FFFD (never white space) of one byte. The
// continuation tests stop at the NUL, so nothing past the text is read.
uint32_t DecodeMultiByte(const char* p, int* length)
{
    const auto b0 = static_cast<unsigned char>(p[0]);
    *length = 1;
    if ((b0 & 0xE0) == 0xC0 && IsContinuation(p, 1)) {
        const uint32_t c = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(p[1]) & 0x3Fu);
        if (c < 0x80) return 0xFFFD;
        *length = 2;
        return c;
    }
    if ((b0 & 0xF0) == 0xE0 && IsContinuation(p, 1) && IsContinuation(p, 2)) {
        const uint32_t c = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(p[1]) & 0x3Fu) << 6) |
                           (static_cast<unsigned char>(p[2]) & 0x3Fu);
        if (c < 0x800) return 0xFFFD;
        *length = 3;
        return c;
    }
    if ((b0 & 0xF8) == 0xF0 && IsContinuation(p, 1) && IsContinuation(p, 2) && IsContinuation(p, 3)) {
        const uint32_t c = ((b0 & 0x07u) << 18) | ((static_cast<unsigned char>(p[1]) & 0x3Fu) << 12) |
                           ((static_cast<unsigned char>(p[2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(p[3]) & 0x3Fu);
        if (c < 0x10000) return 0xFFFD;
        *length = 4;
        return c;
    }
    return 0xFFFD;
}

// White space above the ASCII range: no-break space and the other Unicode
// White_Space characters (U+0085, below no-break space, is not one here).
bool IsWideWhiteSpace(uint32_t c)
{
    switch (c) {
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

const char* SkipWhiteSpace(const char* p)
{
    for (;;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++p;
            continue;
        }
        if (c < 0x80) return p;
        int length = 1;
        if (!IsWideWhiteSpace(DecodeMultiByte(p, &length))) return p;
        p += length;
    }
}

bool IsJsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void SetNumber(RValue* result, double d)
{
    result->kind = KIND_NUMBER;
    result->val = d;
}

// The longest prefix of p that strtod reads in the "C" locale; end is where
// reading stopped (p itself when nothing was read). The common decimal forms
// take std::from_chars, which reads them the same way and correctly rounded
// but much faster; a '+' sign, which from_chars does not take, is stepped
// over first. Signed hexadecimal ("-0x1F", which strtod reads as hexadecimal)
// and out-of-range or unreadable texts go to strtod itself, so its answers
// (infinity on overflow, zero or a denormal on underflow) hold there.
double ReadDecimalPrefix(const char* p, const char** end)
{
    const char* digits = p;
    if (*digits == '+') {
        ++digits;
        if (*digits == '+' || *digits == '-') digits = nullptr;
    } else if (*digits == '-') {
        if (digits[1] == '+' || digits[1] == '-') digits = nullptr;
    }
    if (digits != nullptr) {
        const char* number = *digits == '-' ? digits + 1 : digits;
        if (number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) digits = nullptr;
    }
    if (digits != nullptr) {
        double value = 0;
        const std::from_chars_result r =
            std::from_chars(digits, digits + std::strlen(digits), value, std::chars_format::general);
        if (r.ec == std::errc{}) {
            *end = r.ptr;
            return value;
        }
    }
    char* stop = nullptr;
    const double value = strtod_l(p, &stop, JsCLocale());
    *end = stop;
    return value;
}

// ---- to primitive ------------------------------------------------------------------

bool IsPrimitiveKind(uint32_t kind)
{
    switch (kind) {
    case KIND_NUMBER: case KIND_STRING: case KIND_UNDEFINED: case KIND_INT32:
    case KIND_INT64: case KIND_NULL: case KIND_BOOL: case KIND_REF:
        return true;
    default:
        return false;
    }
}

// A value this conversion owns, released on every way out.
struct OwnedValue {
    RValue v;
    OwnedValue()
    {
        v.v64 = 0;
        v.flags = 0;
        v.kind = KIND_UNDEFINED;
    }
    ~OwnedValue() { v.Free(); }
    OwnedValue(const OwnedValue&) = delete;
    OwnedValue& operator=(const OwnedValue&) = delete;
};

enum class MemberAnswer { Answered, NoAnswer, Unwinding };

// Tries one conversion member of object: when it is a method whose call gives
// a primitive, that primitive goes to result (which holds nothing).
MemberAnswer TryMember(ZQObjectBase* object, const char* name, RValue* result)
{
    // The member comes with its getter already run, as a counted copy: the
    // call below may overwrite the member that held the method.
    OwnedValue member;
    JS_GetPropertyValue(object, &member.v, name);
    if (ExceptionUnwinding) return MemberAnswer::Unwinding;
    // Primitive kinds (and nothing found) do not answer; other kinds that
    // cannot be called are reported.
    if (!JS_IsCallable(&member.v)) return MemberAnswer::NoAnswer;

    // Bound methods run on their bound self; other is always the object.
    GCRootsGuard holdObject(object);
    GCRootsGuard holdMethod(member.v.pObj);
    OwnedValue answer;
    if (Method_Invoke(Object_AsInstance(object), &answer.v, &member.v, 0, nullptr) == 2) {
        return MemberAnswer::Unwinding;
    }
    if (!IsPrimitiveKind(answer.v.Kind())) return MemberAnswer::NoAnswer;
    *result = answer.v; // moved: the reference goes with it
    answer.v.kind = KIND_UNDEFINED;
    return MemberAnswer::Answered;
}

// ---- to text -----------------------------------------------------------------------

void MakeNumberText(RValue* result, double d)
{
    char text[256];
    if (std::isnan(d)) {
        RValue_MakeString(result, "NaN");
    } else if (std::isinf(d)) {
        RValue_MakeString(result, d < 0 ? "-Infinity" : "Infinity");
    } else if (d == 0) {
        RValue_MakeString(result, "0");
    } else if (Number_FormatShortest(text, d, 0, sizeof text) != nullptr) {
        RValue_MakeString(result, text);
    } else {
        RValue_MakeString(result, "NaN"); // unreachable: 256 bytes hold every shortest form
    }
}

} // namespace

void JS_TextToNumber(RValue* result, const char* text, bool preferInt64)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (text == nullptr) {
        SetNumber(result, 0.0);
        return;
    }
    const char* p = SkipWhiteSpace(text);
    if (*p == '\0') {
        SetNumber(result, 0.0);
        return;
    }
    bool isInt64 = false;
    int64_t asInt64 = 0;
    double value = nan;
    const char c = *p;
    if (c == '0' && (p[1] | 0x20) == 'x') {
        p += 2;
        if (!IsJsHexDigit(*p)) {
            SetNumber(result, nan);
            return;
        }
        uint64_t v = 0;
        for (; IsJsHexDigit(*p); ++p) {
            const char h = *p;
            const unsigned d = h <= '9' ? static_cast<unsigned>(h - '0')
                                        : static_cast<unsigned>((h | 0x20) - 'a' + 10);
            v = (v << 4) | d; // higher digits shift out
        }
        if (v > static_cast<uint64_t>(INT32_MAX) || preferInt64) {
            isInt64 = true;
            asInt64 = static_cast<int64_t>(v);
        } else {
            value = static_cast<double>(v);
        }
    } else if (c == 'I' && std::strncmp(p, "Infinity", 8) == 0) {
        value = std::numeric_limits<double>::infinity();
        p += 8;
    } else if ((c == '+' || c == '-') && p[1] == 'I' && std::strncmp(p + 1, "Infinity", 8) == 0) {
        value = c == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        p += 9;
    } else if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') {
        const char* end = p;
        value = ReadDecimalPrefix(p, &end);
        if (end == p) {
            SetNumber(result, nan);
            return;
        }
        p = end;
    } else {
        SetNumber(result, nan);
        return;
    }
    if (*p != '\0' && *SkipWhiteSpace(p) != '\0') {
        SetNumber(result, nan);
        return;
    }
    if (isInt64) {
        result->kind = KIND_INT64;
        result->v64 = asInt64;
    } else {
        SetNumber(result, value);
    }
}

int32_t JS_ToPrimitive(RValue* result, const RValue* value, int32_t hint)
{
    const uint32_t kind = value->Kind();
    if (IsPrimitiveKind(kind)) {
        result->CopyConstruct(*value);
        return 0;
    }
    if (kind == KIND_STRUCT) return JS_OrdinaryToPrimitive(value->pObj, result, hint);
    ReportRuntimeError("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(kind));
    return 1;
}

int32_t JS_OrdinaryToPrimitive(ZQObjectBase* object, RValue* result, int32_t hint)
{
    const bool numberHint = hint == KIND_NUMBER || hint == KIND_INT32 || hint == KIND_INT64;
    const bool toStringFirst =
        hint == KIND_STRING || (!numberHint && object != nullptr && object->m_ClassName != nullptr &&
                                std::strcmp(object->m_ClassName, "Date") == 0);
    if (object == nullptr) {
        // Nothing to call: "valueOf" first gives NaN, "toString" first fails.
        if (toStringFirst) return 1;
        SetNumber(result, std::numeric_limits<double>::quiet_NaN());
        return 0;
    }
    if (!toStringFirst) {
        switch (TryMember(object, "valueOf", result)) {
        case MemberAnswer::Answered:
            return 0;
        case MemberAnswer::Unwinding:
            return 2;
        case MemberAnswer::NoAnswer:
            SetNumber(result, std::numeric_limits<double>::quiet_NaN());
            return 0;
        }
    }
    for (const char* name : {"toString", "valueOf"}) {
        switch (TryMember(object, name, result)) {
        case MemberAnswer::Answered:
            return 0;
        case MemberAnswer::Unwinding:
            return 2;
        case MemberAnswer::NoAnswer:
            break;
        }
    }
    return 1;
}

int32_t JS_ToNumber(RValue* result, const RValue* value, bool preferInt64)
{
    switch (value->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        SetNumber(result, value->val);
        return 0;
    case KIND_INT32:
    case KIND_REF:
        SetNumber(result, value->v32);
        return 0;
    case KIND_INT64:
        SetNumber(result, static_cast<double>(value->v64));
        return 0;
    case KIND_NULL:
    case KIND_UNDEFINED:
        SetNumber(result, 0.0);
        return 0;
    case KIND_STRING:
        JS_TextToNumber(result, value->pStr != nullptr ? value->pStr->text : nullptr, preferInt64);
        return 0;
    case KIND_STRUCT: {
        if (value->pObj != nullptr && value->pObj->m_Kind == ZQOBJECT_KIND_INSTANCE) {
            SetNumber(result, Instance_IdOf(value->pObj));
            return 0;
        }
        OwnedValue primitive;
        const int32_t status = JS_ToPrimitive(&primitive.v, value, KIND_NUMBER);
        if (status != 0) return status;
        return JS_ToNumber(result, &primitive.v, preferInt64);
    }
    default:
        return 0;
    }
}

int32_t JS_ToString(RValue* result, const RValue* value)
{
    result->v64 = 0;
    result->flags = 0;
    result->kind = KIND_UNSET;
    switch (value->Kind()) {
    case KIND_NUMBER:
        MakeNumberText(result, value->val);
        return 0;
    case KIND_INT32:
    case KIND_REF:
        MakeNumberText(result, value->v32);
        return 0;
    case KIND_INT64:
        MakeNumberText(result, static_cast<double>(value->v64));
        return 0;
    case KIND_STRING:
        result->CopyConstruct(*value);
        return 0;
    case KIND_UNDEFINED:
        RValue_MakeString(result, "undefined");
        return 0;
    case KIND_NULL:
        RValue_MakeString(result, "null");
        return 0;
    case KIND_BOOL:
        RValue_MakeString(result, value->val != 0.0 ? "true" : "false");
        return 0;
    case KIND_STRUCT: {
        OwnedValue primitive;
        const int32_t status = JS_ToPrimitive(&primitive.v, value, KIND_STRING);
        if (status != 0) return status;
        return JS_ToString(result, &primitive.v);
    }
    default:
        RValue_MakeString(result, "[[unknown]]");
        return 0;
    }
}
