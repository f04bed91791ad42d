#pragma once
// Conversions of script values: to truth values, integers, numbers, pointers
// and hash keys, the text form of any value, and the parsing of number texts.
//
// Script values are dynamically typed, so every consumer converts. A
// conversion that cannot be made raises a runtime error (ReportRuntimeError);
// while errors are suppressed that call returns, and the conversion then gives
// 0 (false, the empty text, null).
//
// Number texts are always read and written in the "C" locale, whatever the
// process locale is. Main thread only.

#include <cstdint>
#include <string>

#include "engine/Files/Code/Value/RValue.h"

class ZQObjectBase;

// The shared constant empty text handed out for "no text".
extern const char g_EmptyText[1];

// ---- value conversions -----------------------------------------------------

bool RValue_ToBool(const RValue* v);
int32_t RValue_ToInt32(const RValue* v);
int64_t RValue_ToInt64(const RValue* v);
double RValue_ToReal(const RValue* v);
intptr_t RValue_ToPtr(const RValue* v);
uint64_t RValue_ToHash(const RValue* v);
// The 32-bit hash key offered to extensions.
uint32_t RValue_ToHash32(const RValue* v);

// The inline forms compiled code uses: a number (and, for truth, a bool,
// which holds its double) is read directly, every other kind goes through
// the conversion above.
inline double RValue_AsReal(const RValue& v)
{
    return v.Kind() == KIND_NUMBER ? v.val : RValue_ToReal(&v);
}
inline bool RValue_AsBool(const RValue& v)
{
    const uint32_t kind = v.Kind();
    return kind == KIND_NUMBER || kind == KIND_BOOL ? v.val > 0.5 : RValue_ToBool(&v);
}
// Double to int32 truncated toward zero; outside the int32 range (and NaN)
// the smallest int32.
inline int32_t Real_ToInt32(double d)
{
    return (d > -2147483649.0 && d < 2147483648.0) ? static_cast<int32_t>(d) : INT32_MIN;
}
// Double to int64 truncated toward zero; NaN gives 0, +infinity the largest
// int64 and every other value outside the range the smallest.
inline int64_t Real_ToInt64(double d)
{
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<int64_t>(d);
    if (d != d) return 0;
    return d == __builtin_inf() ? INT64_MAX : INT64_MIN;
}
// Double to int64 truncated toward zero, clamped to the int64 range (NaN
// gives 0): for counts and positions, where a huge value means "all".
inline int64_t Real_ToInt64Saturated(double d)
{
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<int64_t>(d);
    if (d != d) return 0;
    return d > 0 ? INT64_MAX : INT64_MIN;
}
// Double to int64 as the processor's truncating conversion gives it: anything
// outside the int64 range (NaN included) is the smallest int64.
inline int64_t Real_TruncToInt64(double d)
{
    return (d >= -9223372036854775808.0 && d < 9223372036854775808.0) ? static_cast<int64_t>(d) : INT64_MIN;
}
// Double to single precision as argument reading gives it: past the float
// range an infinity of its sign (never the undefined conversion), NaN as NaN.
inline float Real_ToFloat(double d)
{
    if (d > 3.4028234663852886e38) return __builtin_inff();
    if (d < -3.4028234663852886e38) return -__builtin_inff();
    return static_cast<float>(d);
}
inline int32_t RValue_AsInt32(const RValue& v)
{
    return v.Kind() == KIND_NUMBER ? Real_ToInt32(v.val) : RValue_ToInt32(&v);
}
inline int64_t RValue_AsInt64(const RValue& v)
{
    return v.Kind() == KIND_NUMBER ? Real_ToInt64(v.val) : RValue_ToInt64(&v);
}

// The instance or struct a value denotes, or null: a struct gives its object;
// an object or instance ref and the numeric kinds name an instance.
ZQObjectBase* RValue_AsInstance(const RValue* v);

// The name of the value's kind; kind 6 is "method" for a method object.
const char* RValue_KindName(const RValue* v);

// ---- text form -------------------------------------------------------------

// Appends the text form of v to a growable character buffer given as its
// write position, start and capacity (all three updated when it grows; a
// null start with capacity 0 is an empty buffer). The text is kept
// NUL-terminated. The buffer is a memory-manager block that the caller frees.
void RValue_ToText(const RValue* v, char** writePos, char** start, int32_t* capacity);
// The text form of a reference ("ref instance 100004", "ref sprite
// spr_idle") as a new string value in out, which holds nothing: what
// RValue_ToText writes for it, made in one block. False (out undefined) when
// no memory was left; the allocator has reported it.
bool RValue_MakeRefText(RValue* out, int64_t payload);
// The text form of v as a string of its own.
std::string RValue_TextOf(const RValue* v);

// The arrays and struct objects the running text conversion is printing (its
// recursion guard). A struct's own text routine enters itself, so that a
// struct holding itself prints the recursion warning at the inner position
// even when the routine is called directly.
bool TextConversion_IsVisited(const void* container);
// Keeps a container in the visited set for the guard's lifetime; nothing when
// it is there already (the nesting depth is not touched).
class TextConversionVisit {
public:
    explicit TextConversionVisit(const void* container);
    ~TextConversionVisit();
    TextConversionVisit(const TextConversionVisit&) = delete;
    TextConversionVisit& operator=(const TextConversionVisit&) = delete;

private:
    const void* entered_ = nullptr;
};

// The text of a method value: "function", then a blank and the name when the
// method object has one, as a new string value in result (which holds nothing).
void Method_ToString(RValue* result, ZQObjectBase* methodObject);

// Formats a number as the text form does ("NaN", "inf", "-inf", an integer,
// else two decimals) into out (at least 512 bytes); returns the length.
int Real_ToText(double d, char* out, int outSize);

// ---- text parsing ----------------------------------------------------------
// Each returns whether the text converts; the result is written only then.
// Forms: "0b" binary and "0x" hexadecimal prefixes, '_' digit separators
// between runs of digits, and the C library's decimal form (which skips
// leading white space and, after "ref ", reads the handle's index).

// Strict parsing is on exactly when bit 31 of the game options word is clear;
// then characters left over after the number fail.

// Obeys the strict-parsing option.
bool String_ParseReal(const char* text, double* out);
// Always strict.
bool String_ParseInt32(const char* text, int32_t* out);
// Obeys the strict-parsing option.
bool String_ParseInt64(const char* text, int64_t* out);
// A number (true when > 0.5) or "true" / "false" in any case.
bool String_ParseBool(const char* text, bool* out);
// The leading number of a text as the C library's atof reads it, always in
// the "C" locale; 0 when the text starts with none (or is null).
double String_LeadingReal(const char* text);

// The parses as comparisons use them: the value (0 / false on failure), the
// failure flag, and, when report is set, the conversion message on failure.
bool String_ToBool(const char* text, bool* failed, bool report);
double String_ToReal(const char* text, bool* failed, bool report);
int64_t String_ToInt64(const char* text, bool* failed, bool report);

// ---- text buffers ------------------------------------------------------------

struct TextBuffer;
// Appends the text form of v to a TextBuffer (kept NUL-terminated).
void TextBuffer_AppendValue(TextBuffer* buffer, const RValue* v);
