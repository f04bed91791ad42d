/*
 * Converts script values to bools, integers, reals, pointers, hashes and text, and reads numbers
 * back out of text. Parsing rests on three readers (real, int64, int32) that choose a radix from
 * the prefix; the conversions on top of them decide whether a failure becomes a script error. The
 * text form is built by one recursive routine that appends to a growing block owned by the caller,
 * guarded by a per-thread set of open containers and a nesting depth. Texts of instance references
 * can also come from a small main-thread cache.
 */
#include "engine/Files/Code/Value/Code_Conversion.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Builtin_Call.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Registry/VariableCalls.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Checksum.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/TextBuffer.h"

const char g_EmptyText[1] = {'\0'};

namespace {

constexpr const char* kConversionTag = "Files/Code/Code_Main";

// An unset value converted: one standing for a missing argument of a running
// built-in is reported as the missing argument it is.
void ReportUnset(const RValue* v, const char* message)
{
    // Builtin_ReportIfMissing answers true once it has made the report itself, so the general
    // message is not added to it.
    if (!Builtin_ReportIfMissing(v)) ReportRuntimeError("%s", message);
}

// ---- the "C" locale ----------------------------------------------------------

// Number texts never follow the process locale: a comma-decimal locale must
// not change what "1.5" means or how 2.5 is written.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// When no number starts at p, the C library sets the end pointer to p and gives 0; ReadDecimal
// needs that equality to tell "nothing read" from a real zero.
double StrToD(const char* p, const char** end)
{
    char* e = nullptr;
    const double d = strtod_l(p, &e, CLocale());
    *end = e;
    return d;
}

// Base 10 is fixed, so prefixed numbers have to be handled before this is called. A leading '-'
// negates in unsigned arithmetic: "-5" gives 2^64 - 5, which becomes -5 once cast to int64.
uint64_t StrToULL(const char* p, const char** end)
{
    char* e = nullptr;
    const unsigned long long v = strtoull_l(p, &e, 10, CLocale());
    *end = e;
    return v;
}

int64_t StrToLL(const char* p, const char** end)
{
    char* e = nullptr;
    const long long v = strtoll_l(p, &e, 10, CLocale());
    *end = e;
    return v;
}

// ---- number-text parsing ----------------------------------------------------

bool IsBinDigit(char c) { return c == '0' || c == '1'; }
bool IsDecDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDecDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// After a separator only digits and upper-case letters start a further
// hexadecimal run (so that "0xff_ff" is not read as one number).
bool StartsHexGroup(char c) { return IsDecDigit(c) || (c >= 'A' && c <= 'F'); }
unsigned DigitValue(char c)
{
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return static_cast<unsigned>(c - 'A' + 10);
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

enum class Radix { Binary, Hex, Decimal };

// text[1] is read only after text[0] matched '0', so the test never runs past the terminator. Only
// a lower-case prefix at the very start counts; "-0x10" goes to the C library instead.
Radix PrefixRadix(const char* text)
{
    if (text[0] == '0' && text[1] == 'b') return Radix::Binary;
    if (text[0] == '0' && text[1] == 'x') return Radix::Hex;
    return Radix::Decimal;
}

// Integer accumulation of a binary or hexadecimal number with separators.
// The first run saturates at the largest value of the width (as the C
// library's unsigned conversions do); further runs wrap.
template <class U>
bool ParsePrefixedInteger(const char*& p, Radix radix, U* out)
{
    const unsigned base = radix == Radix::Binary ? 2u : 16u;
    auto isDigit = [radix](char c) { return radix == Radix::Binary ? IsBinDigit(c) : IsHexDigit(c); };
    auto startsGroup = [radix](char c) { return radix == Radix::Binary ? IsBinDigit(c) : StartsHexGroup(c); };
    p += 2;
    if (!isDigit(*p)) return false;
    U value = 0;
    const U largest = static_cast<U>(~U{0});
    for (; isDigit(*p); ++p) {
        const unsigned d = DigitValue(*p);
        // The limit is tested before multiplying, so the test itself cannot overflow. With a
        // 32-bit width, "0x1FFFFFFFF" has reached 0x1FFFFFFF at its ninth digit; the limit there
        // is 0x0FFFFFFF, so the value becomes 0xFFFFFFFF and stays there for the rest of the run.
        value = value > (largest - d) / base ? largest : static_cast<U>(value * base + d);
    }
    // A run of underscores counts as one separator. "0xFF_FF" gives 0xFFFF, while "0xff_ff" stops
    // with p on the second "ff", which a strict reader then refuses.
    while (*p == '_') {
        while (*p == '_') ++p;
        if (!startsGroup(*p)) break;
        for (; isDigit(*p); ++p) value = static_cast<U>(value * base + DigitValue(*p));
    }
    *out = value;
    return true;
}

// Accepts the same texts as ParsePrefixedInteger but accumulates in a double, so large numbers are
// rounded instead of saturating or wrapping. "0b101" runs through 1, 2, 5.
bool ParsePrefixedReal(const char*& p, Radix radix, double* out)
{
    const double base = radix == Radix::Binary ? 2.0 : 16.0;
    auto isDigit = [radix](char c) { return radix == Radix::Binary ? IsBinDigit(c) : IsHexDigit(c); };
    auto startsGroup = [radix](char c) { return radix == Radix::Binary ? IsBinDigit(c) : StartsHexGroup(c); };
    p += 2;
    if (!isDigit(*p)) return false;
    double value = 0.0;
    for (; isDigit(*p); ++p) value = value * base + DigitValue(*p);
    while (*p == '_') {
        while (*p == '_') ++p;
        if (!startsGroup(*p)) break;
        for (; isDigit(*p); ++p) value = value * base + DigitValue(*p);
    }
    *out = value;
    return true;
}

// Whether the decimal number starting at p (after white space) is negative.
bool LeadsWithMinus(const char* p)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    return *p == '-';
}

// Further decimal runs after '_' separators, applied away from zero for a
// negative number, so that "-1_5" is -15. Wraps in the unsigned width U.
template <class U>
void ApplyDecimalGroups(const char*& p, U* value, bool negative)
{
    // In 64 bits "-1_5" arrives here with value 2^64 - 1; times 10 minus 5 wraps to 2^64 - 15,
    // which is -15 when read as signed. "1_000" runs through 1, 10, 100, 1000.
    while (*p == '_') {
        while (*p == '_') ++p;
        if (!IsDecDigit(*p)) break;
        for (; IsDecDigit(*p); ++p) {
            const U d = static_cast<U>(*p - '0');
            *value = negative ? static_cast<U>(*value * 10u - d) : static_cast<U>(*value * 10u + d);
        }
    }
}

// The C library's decimal conversion, retried after "ref " when it reads
// nothing there. False when nothing is read at all.
template <class Convert>
bool ReadDecimal(const char*& p, Convert convert)
{
    const char* end = p;
    // convert may run twice, so it has to set what it captures afresh on each call. "ref 12" reads
    // nothing at first, skips four characters and gives 12; "ref instance 12" fails on the second
    // try as well.
    convert(p, &end);
    if (end == p) {
        if (!StartsWith(p, "ref ")) return false;
        p += 4;
        convert(p, &end);
        if (end == p) return false;
    }
    p = end;
    return true;
}

// After reading, p is where the number stopped. Strict mode demands the end of the text there, so
// "12px" fails, while lenient mode gives 12. Decimal reals take no '_' groups, unlike the integer
// readers, and out is written only on success.
bool ParseRealText(const char* text, bool strict, double* out)
{
    if (text == nullptr) return false;
    const char* p = text;
    double value = 0.0;
    const Radix radix = PrefixRadix(p);
    if (radix != Radix::Decimal) {
        if (!ParsePrefixedReal(p, radix, &value)) return false;
    } else if (!ReadDecimal(p, [&value](const char* s, const char** e) { value = StrToD(s, e); })) {
        return false;
    }
    if (strict && *p != '\0') return false;
    *out = value;
    return true;
}

// Works in uint64 throughout so that negative numbers and digit groups wrap by defined arithmetic,
// and turns the bits into a signed value at the end: "0xFFFFFFFFFFFFFFFF" gives -1.
bool ParseInt64Text(const char* text, bool strict, int64_t* out)
{
    if (text == nullptr) return false;
    const char* p = text;
    uint64_t value = 0;
    const Radix radix = PrefixRadix(p);
    if (radix != Radix::Decimal) {
        if (!ParsePrefixedInteger<uint64_t>(p, radix, &value)) return false;
    } else {
        bool negative = false;
        // The first run is read unsigned, so a leading '-' wraps around.
        if (!ReadDecimal(p, [&](const char* s, const char** e) {
                // The sign is taken from the text and not from the value, because "-0_5" reads 0
                // first and still has to end as -5.
                negative = LeadsWithMinus(s);
                value = StrToULL(s, e);
            })) {
            return false;
        }
        ApplyDecimalGroups<uint64_t>(p, &value, negative);
    }
    if (strict && *p != '\0') return false;
    *out = static_cast<int64_t>(value);
    return true;
}

// Has no lenient mode: a leftover character always fails it. Hexadecimal covers all 32 bits, so
// "0xFFFFFFFF" gives -1, while the first decimal run is held to the signed range, so "99999999999"
// gives 2147483647.
bool ParseInt32Text(const char* text, int32_t* out)
{
    if (text == nullptr) return false;
    const char* p = text;
    uint32_t value = 0;
    const Radix radix = PrefixRadix(p);
    if (radix != Radix::Decimal) {
        if (!ParsePrefixedInteger<uint32_t>(p, radix, &value)) return false;
    } else {
        bool negative = false;
        if (!ReadDecimal(p, [&](const char* s, const char** e) {
                negative = LeadsWithMinus(s);
                // A value beyond the int32 range gives the nearest limit.
                const int64_t wide = std::clamp<int64_t>(StrToLL(s, e), INT32_MIN, INT32_MAX);
                value = static_cast<uint32_t>(static_cast<int32_t>(wide));
            })) {
            return false;
        }
        ApplyDecimalGroups<uint32_t>(p, &value, negative);
    }
    if (*p != '\0') return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// ASCII-only comparison, so that no locale's case rules apply.
bool EqualsIgnoringCase(const char* text, const char* word)
{
    // word must be lower case already, as only text is folded. A shorter text fails on its own
    // terminator, so the loop never reads past it.
    for (; *word != '\0'; ++text, ++word) {
        char c = *text;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return *text == '\0';
}

// Null both for a value without a body and for a body without text. The value conversions below
// answer 0 or false for it without an error, and the text form treats it as empty.
const char* StringText(const RValue* v)
{
    return v->pStr != nullptr ? v->pStr->text : nullptr;
}

// ---- the growable character buffer of the text form --------------------------

struct TextSink {
    // These point to the caller's own variables because growing may move the block: after each
    // append the caller's position, start and capacity are up to date. start may be null at first,
    // with capacity 0.
    char** pos;
    char** start;
    int32_t* capacity;

    void Append(const char* text, size_t n)
    {
        const size_t used = *start != nullptr ? static_cast<size_t>(*pos - *start) : 0;
        const size_t needed = used + n + 1;
        if (*start == nullptr || needed > static_cast<size_t>(*capacity)) {
            if (needed > static_cast<size_t>(INT32_MAX)) {
                ReportRuntimeError("text form of a value exceeds %d bytes", INT32_MAX);
                return;
            }
            const size_t doubled = static_cast<size_t>(*capacity) * 2;
            // Doubling keeps many small appends from copying the block each time. With capacity
            // 256, 250 bytes used and 10 more to add, needed is 261 and the block grows to 512;
            // two bytes into an empty sink get a block of 3. The upper limit keeps the size within
            // the int32 capacity.
            const size_t grown = std::min<size_t>(std::max(doubled, needed), INT32_MAX);
            auto* block = static_cast<char*>(MemoryManager_Realloc(*start, grown, kConversionTag, __LINE__, false));
            if (block == nullptr) return; // the allocator has reported the failure
            *start = block;
            *pos = block + used;
            *capacity = static_cast<int32_t>(grown);
        }
        if (n != 0) std::memcpy(*pos, text, n);
        *pos += n;
        **pos = '\0';
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
};

// ---- the recursion guard -------------------------------------------------------

// Arrays and structs being printed, sorted by address, and the nesting depth
// that decides whether strings are quoted. Both are empty again once the
// outermost text form returns, also when it is left by a script error.
struct VisitedSet {
    // Sorted at all times, as the binary searches depend on it. Callers test Contains before
    // Insert, so a container is listed at most once.
    std::vector<const void*> entries;

    bool Contains(const void* p) const { return std::binary_search(entries.begin(), entries.end(), p); }
    void Insert(const void* p)
    {
        if (entries.capacity() == 0) entries.reserve(10);
        entries.insert(std::upper_bound(entries.begin(), entries.end(), p), p);
    }
    void Remove(const void* p)
    {
        auto it = std::lower_bound(entries.begin(), entries.end(), p);
        if (it == entries.end() || *it != p) {
            DebugConsole.Output("This should not happen\n");
            return;
        }
        entries.erase(it);
    }
};

// Per thread, so that a container being printed on one thread is not taken for recursion on
// another.
thread_local VisitedSet t_Visited;
thread_local int t_Depth = 0;

// Marks a container as being printed for one scope.
class VisitScope {
public:
    explicit VisitScope(const void* p) : p_(p)
    {
        t_Visited.Insert(p);
        ++t_Depth;
    }
    ~VisitScope()
    {
        --t_Depth;
        // Taking the mark away on leaving means that only a container found inside itself counts
        // as recursive; the same array listed twice side by side is printed twice.
        t_Visited.Remove(p_);
    }
    VisitScope(const VisitScope&) = delete;
    VisitScope& operator=(const VisitScope&) = delete;

private:
    const void* p_;
};

// Runs a struct's own text conversion at depth 0, restoring the depth after.
class DepthReset {
public:
    // Otherwise a toString would run at depth 1 or more, and strings it converts would come out in
    // quotes. The visited set is not reset, so a toString that converts its own struct meets the
    // recursion warning instead of calling itself without end.
    DepthReset() : saved_(t_Depth) { t_Depth = 0; }
    ~DepthReset() { t_Depth = saved_; }
    DepthReset(const DepthReset&) = delete;
    DepthReset& operator=(const DepthReset&) = delete;

private:
    int saved_;
};

// A value that releases what it holds when the scope ends.
void AppendText(TextSink& sink, const RValue* v);

// Calls the struct's "toString" member, found along its prototype chain,
// when it is a method, with the struct as self and other. False when there
// is no such method. Looking the member up never creates it.
bool CallToString(ZQObjectBase* object, RValue* result)
{
    const int32_t slot = Code_Variable_Find("toString");
    if (slot < 0) return false; // no script has used the name
    const RValue* member = nullptr;
    // The nearest object that has the slot decides: a member of that name that is no method hides
    // a method further up the chain, and the lookup answers false.
    for (ZQObjectBase* o = object; o != nullptr && member == nullptr; o = o->m_Prototype) member = o->FindSlot(slot);
    if (member == nullptr || member->Kind() != KIND_STRUCT || member->pObj == nullptr ||
        member->pObj->m_Kind != ZQOBJECT_KIND_METHOD) {
        return false;
    }
    // A copy: the call may assign the member.
    RValue method = *member;
    return Method_Invoke(Object_AsInstance(object), result, &method, 0, nullptr) != 1;
}

void AppendArray(TextSink& sink, const RValueArray* array)
{
    if (array == nullptr || t_Visited.Contains(array)) {
        sink.Append("\"Warning: recursive array found\"");
        return;
    }
    VisitScope visit(array);
    sink.Append("[ ");
    // Length and elements are read again on each turn, because a struct among the elements may run
    // its toString in between. The numbers 1 and 2 give "[ 1,2 ]".
    for (int32_t i = 0; i < array->length; ++i) {
        if (i != 0) sink.Append(",");
        AppendText(sink, &array->elements[i]);
    }
    sink.Append(" ]");
}

void AppendStruct(TextSink& sink, ZQObjectBase* object)
{
    if (object == nullptr) {
        sink.Append("null");
        return;
    }
    if (t_Visited.Contains(object)) {
        sink.Append("\"Warning: recursive struct found\"");
        return;
    }
    VisitScope visit(object);
    ScopedRValue result;
    bool called = false;
    {
        DepthReset depth;
        called = CallToString(object, &result.v);
    }
    if (called && result.v.Kind() == KIND_STRING) {
        const char* text = StringText(&result.v);
        // The returned text goes in without quotes at any depth, and it has to be copied before
        // result releases the string at the end of the scope.
        if (text != nullptr) sink.Append(text);
    }
}

// The three words of a reference's text form, "ref <type> <name or index>".
struct RefWords {
    const char* typeName;
    // Points to the asset's name or into digits of this same object, so a copied RefWords would
    // still point into the original. digits is not terminated; lastLength gives the length.
    const char* last;
    size_t lastLength;
    char digits[16];
};

void ReadRefWords(int64_t payload, RefWords& words)
{
    // The upper half of the payload is the type code and the lower half the index:
    // 0x0100000200000005 splits into code 0x01000002 and index 5.
    const auto code = static_cast<int32_t>(static_cast<uint64_t>(payload) >> 32);
    const auto index = static_cast<int32_t>(static_cast<uint32_t>(payload));
    words.typeName = RefType_GetName(code);
    // A top byte of 1 marks an asset reference, with the asset type in the lower 24 bits, so that
    // example asks for the name of asset 5 of type 2. Without a usable name the index is written
    // as a number.
    if ((static_cast<uint32_t>(code) >> 24) == 0x01 && index >= 0) {
        const char* assetName = Asset_GetName(index, code & 0xFFFFFF);
        if (assetName != nullptr && std::strcmp(assetName, "<undefined>") != 0) {
            words.last = assetName;
            words.lastLength = std::strlen(assetName);
            return;
        }
    }
    const auto r = std::to_chars(words.digits, words.digits + sizeof words.digits, index);
    words.last = words.digits;
    words.lastLength = static_cast<size_t>(r.ptr - words.digits);
}

void AppendRef(TextSink& sink, int64_t payload)
{
    RefWords words;
    ReadRefWords(payload, words);
    sink.Append("ref ");
    sink.Append(words.typeName);
    sink.Append(" ");
    sink.Append(words.last, words.lastLength);
}

template <class Int>
void AppendInteger(TextSink& sink, Int value)
{
    char digits[256];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    sink.Append(digits, static_cast<size_t>(r.ptr - digits));
}

void AppendText(TextSink& sink, const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER: {
        // Wide enough for the largest double in fixed form: 309 digits plus sign, point, two
        // decimals and terminator.
        char text[512];
        const int n = Real_ToText(v->val, text, sizeof text);
        sink.Append(text, static_cast<size_t>(n));
        break;
    }
    case KIND_STRING: {
        const char* text = StringText(v);
        if (text == nullptr) text = g_EmptyText;
        // Inside a container the quotes tell the string "1" from the number 1; at depth 0 the text
        // is written bare.
        if (t_Depth > 0) {
            sink.Append("\"");
            sink.Append(text);
            sink.Append("\"");
        } else {
            sink.Append(text);
        }
        break;
    }
    case KIND_ARRAY:
        AppendArray(sink, v->pArray);
        break;
    case KIND_PTR: {
        if (v->ptr == nullptr) {
            sink.Append("null");
            break;
        }
        // 16 upper-case hex digits, the form the game's own logs show.
        char text[256];
        const auto bits = reinterpret_cast<uintptr_t>(v->ptr);
        // The highest four bits come first, as the shift runs 60, 56 and so on down to 0: address
        // 0x1F gives fourteen zeros and then "1F".
        for (int i = 0; i < 16; ++i) text[i] = "0123456789ABCDEF"[(bits >> (60 - 4 * i)) & 0xF];
        sink.Append(text, 16);
        break;
    }
    case KIND_UNDEFINED:
        sink.Append("undefined");
        break;
    case KIND_STRUCT:
        AppendStruct(sink, v->pObj);
        break;
    case KIND_INT32:
        AppendInteger(sink, v->v32);
        break;
    case KIND_INT64:
        AppendInteger(sink, v->v64);
        break;
    case KIND_BOOL:
        sink.Append(v->val != 0.0 ? "1" : "0");
        break;
    case KIND_REF:
        AppendRef(sink, v->v64);
        break;
    case KIND_UNSET:
        ReportUnset(v, "STRING argument is unset");
        break;
    default:
        // vec3, vec4, vec44, accessor, null, iterator: no text.
        break;
    }
}

// The id of an instance object (kind 1); other objects are not instances.
bool InstanceId(const ZQObjectBase* object, int32_t* id)
{
    if (object == nullptr || object->m_Kind != ZQOBJECT_KIND_INSTANCE) return false;
    *id = Instance_IdOf(object);
    return true;
}

} // namespace

// ---- number text ---------------------------------------------------------------

int Real_ToText(double d, char* out, int outSize)
{
    // The result is the length without the terminator, and outSize must be at least 1. Whole
    // numbers get no decimals and others exactly two: 3.0 gives "3", 2.5 gives "2.50" and 1.999
    // gives "2.00".
    const char* special = nullptr;
    if (std::isnan(d)) {
        special = "NaN";
    } else if (std::isinf(d)) {
        special = d > 0 ? "inf" : "-inf";
    }
    std::to_chars_result r{};
    if (special != nullptr) {
        const size_t n = std::min(std::strlen(special), static_cast<size_t>(outSize - 1));
        std::memcpy(out, special, n);
        out[n] = '\0';
        return static_cast<int>(n);
    }
    // The range test has to come first, as casting a double outside the int64 range is undefined.
    // The upper bound is exclusive because 2^63 itself does not fit, so 1e19 takes the two-decimal
    // form.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 &&
        static_cast<double>(static_cast<int64_t>(d)) == d) {
        r = std::to_chars(out, out + outSize - 1, static_cast<int64_t>(d));
    } else {
        r = std::to_chars(out, out + outSize - 1, d, std::chars_format::fixed, 2);
    }
    // A number that does not fit is dropped whole, with length 0, whereas the special names above
    // are cut to size.
    if (r.ec != std::errc()) {
        out[0] = '\0';
        return 0;
    }
    *r.ptr = '\0';
    return static_cast<int>(r.ptr - out);
}

// ---- parsing ------------------------------------------------------------------

bool String_ParseReal(const char* text, double* out)
{
    return ParseRealText(text, GameOptions_StrictNumberParsing(), out);
}

bool String_ParseInt32(const char* text, int32_t* out)
{
    return ParseInt32Text(text, out);
}

bool String_ParseInt64(const char* text, int64_t* out)
{
    return ParseInt64Text(text, GameOptions_StrictNumberParsing(), out);
}

// Anything but the two words is read as a number and must exceed 0.5: "1" is true, "0.5" and "-3"
// are false. out is left alone on failure.
bool String_ParseBool(const char* text, bool* out)
{
    if (text == nullptr) return false;
    if (EqualsIgnoringCase(text, "true")) {
        *out = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        *out = false;
        return true;
    }
    double d = 0.0;
    if (!String_ParseReal(text, &d)) return false;
    *out = d > 0.5;
    return true;
}

// Gives the number the text begins with, so "12px" gives 12 and a text without one gives 0. The
// strictness option and the "ref " retry of String_ParseReal do not apply.
double String_LeadingReal(const char* text)
{
    if (text == nullptr) return 0.0;
    const char* end = nullptr;
    return StrToD(text, &end);
}

// failed is set before the report, since a script error does not return here. With report off it
// is the only sign of failure, as false is also a valid result. String_ToReal and String_ToInt64
// follow the same pattern.
bool String_ToBool(const char* text, bool* failed, bool report)
{
    bool value = false;
    *failed = !String_ParseBool(text != nullptr ? text : g_EmptyText, &value);
    if (*failed) {
        if (report) ReportRuntimeError("unable to convert string \"%s\" to bool", text != nullptr ? text : "");
        return false;
    }
    return value;
}

double String_ToReal(const char* text, bool* failed, bool report)
{
    double value = 0.0;
    *failed = !String_ParseReal(text != nullptr ? text : g_EmptyText, &value);
    if (*failed) {
        if (report) ReportRuntimeError("unable to convert string \"%s\" to float", text != nullptr ? text : "");
        return 0.0;
    }
    return value;
}

int64_t String_ToInt64(const char* text, bool* failed, bool report)
{
    int64_t value = 0;
    *failed = !String_ParseInt64(text != nullptr ? text : g_EmptyText, &value);
    if (*failed) {
        if (report) ReportRuntimeError("unable to convert string \"%s\" to int64", text != nullptr ? text : "");
        return 0;
    }
    return value;
}

// ---- value conversions -------------------------------------------------------------

bool RValue_ToBool(const RValue* v)
{
    // Numbers and bools both keep their value in val, hence one test against 0.5. Integers are
    // true above 0, so negative values are false, and a reference is judged by its index alone.
    switch (v->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return v->val > 0.5;
    case KIND_STRING: {
        const char* text = StringText(v);
        if (text == nullptr) return false;
        bool value = false;
        if (String_ParseBool(text, &value)) return value;
        ReportRuntimeError("unable to convert string \"%s\" to bool", text);
        return false;
    }
    case KIND_UNDEFINED:
        return false;
    case KIND_ARRAY:
        ReportRuntimeError("bool argument is array");
        return false;
    case KIND_PTR:
    case KIND_STRUCT:
        return v->ptr != nullptr;
    case KIND_INT32:
    case KIND_REF:
        return v->v32 > 0;
    case KIND_INT64:
        return v->v64 > 0;
    case KIND_UNSET:
        ReportUnset(v, "bool argument is unset");
        return false;
    default:
        ReportRuntimeError("bool argument incorrect type %d", static_cast<int>(v->Kind()));
        return false;
    }
}

// Strings go through the strict int32 reader, so the text "12.5" raises an error although the
// number 12.5 converts. A struct converts only when it is an instance, giving its id; other
// structs reach the type error at the end.
int32_t RValue_ToInt32(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return Real_ToInt32(v->val);
    case KIND_STRING: {
        const char* text = StringText(v);
        if (text == nullptr) return 0;
        int32_t value = 0;
        if (String_ParseInt32(text, &value)) return value;
        ReportRuntimeError("unable to convert string \"%s\" to integer", text);
        return 0;
    }
    case KIND_PTR:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_REF:
        // Takes the low 32 bits without a range test: int64 4294967301 gives 5. For a reference
        // these bits are the index.
        return static_cast<int32_t>(static_cast<uint32_t>(v->v64));
    case KIND_STRUCT: {
        int32_t id = 0;
        if (InstanceId(v->pObj, &id)) return id;
        break;
    }
    case KIND_ARRAY:
        ReportRuntimeError("I32 argument is array");
        return 0;
    case KIND_UNDEFINED:
        ReportRuntimeError("I32 argument is undefined");
        return 0;
    case KIND_UNSET:
        ReportUnset(v, "I32 argument is unset");
        return 0;
    default:
        break;
    }
    ReportRuntimeError("I32 argument incorrect type %d", static_cast<int>(v->Kind()));
    return 0;
}

int64_t RValue_ToInt64(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return Real_ToInt64(v->val);
    case KIND_STRING: {
        const char* text = StringText(v);
        if (text == nullptr) return 0;
        int64_t value = 0;
        if (String_ParseInt64(text, &value)) return value;
        ReportRuntimeError("unable to convert string \"%s\" to int64", text);
        return 0;
    }
    case KIND_PTR:
    case KIND_INT64:
        return v->v64;
    case KIND_INT32:
    case KIND_REF:
        // Widened from v32 with its sign; reading v64 would mix a reference's type code into the
        // result.
        return v->v32;
    case KIND_STRUCT: {
        int32_t id = 0;
        if (InstanceId(v->pObj, &id)) return id;
        break;
    }
    case KIND_ARRAY:
        ReportRuntimeError("INT64 argument is array");
        return 0;
    case KIND_UNDEFINED:
        ReportRuntimeError("I64 argument is undefined");
        return 0;
    case KIND_UNSET:
        ReportUnset(v, "I64 argument is unset");
        return 0;
    default:
        break;
    }
    ReportRuntimeError("I64 argument incorrect type %d", static_cast<int>(v->Kind()));
    return 0;
}

// An int64 beyond 2^53 may lose its lowest digits in the double. Arrays, pointers and undefined
// have no case of their own and end in the type error, which names the kind.
double RValue_ToReal(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return v->val;
    case KIND_STRING: {
        const char* text = StringText(v);
        if (text == nullptr) return 0.0;
        double value = 0.0;
        if (String_ParseReal(text, &value)) return value;
        ReportRuntimeError("unable to convert string \"%s\" to number", text);
        return 0.0;
    }
    case KIND_INT32:
    case KIND_REF:
        return v->v32;
    case KIND_INT64:
        return static_cast<double>(v->v64);
    case KIND_STRUCT: {
        int32_t id = 0;
        if (InstanceId(v->pObj, &id)) return id;
        break;
    }
    case KIND_UNSET:
        ReportUnset(v, "REAL argument is unset");
        return 0.0;
    default:
        break;
    }
    ReportRuntimeError("REAL argument incorrect type %s", RValue_KindName(v));
    return 0.0;
}

intptr_t RValue_ToPtr(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return static_cast<intptr_t>(Real_TruncToInt64(v->val));
    case KIND_STRING: {
        const char* text = StringText(v);
        if (text == nullptr) return 0;
        // Read as hexadecimal with or without a prefix, which matches what the text form writes
        // for a pointer: "000000000000001F" gives 31. Text that starts with no hex digit gives 0
        // without an error, and trailing characters are ignored.
        return static_cast<intptr_t>(strtoull_l(text, nullptr, 16, CLocale()));
    }
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_STRUCT:
    case KIND_INT64:
        return static_cast<intptr_t>(v->v64);
    case KIND_INT32:
    case KIND_REF:
        return static_cast<intptr_t>(v->v32);
    case KIND_UNDEFINED:
        ReportRuntimeError("PTR argument is undefined");
        return 0;
    case KIND_UNSET:
        ReportUnset(v, "PTR argument is unset");
        return 0;
    default:
        ReportRuntimeError("PTR argument incorrect type %d", static_cast<int>(v->Kind()));
        return 0;
    }
}

// Kinds without a case of their own hash by their raw 64 bits, so the number 5.0 hashes by its
// double pattern and differs from int32 5.
uint64_t RValue_ToHash(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_STRING:
        return v->pStr != nullptr && v->pStr->text != nullptr ? CRC32_String(v->pStr->text) : 0;
    case KIND_UNDEFINED:
        return 1;
    case KIND_INT32:
        return static_cast<uint64_t>(static_cast<int64_t>(v->v32));
    case KIND_UNSET:
        ReportUnset(v, "HASH argument is unset");
        return 0;
    default:
        return static_cast<uint64_t>(v->v64);
    }
}

// Numbers are converted to int32 first, so 5.0 and int32 5 both give 5 here, unlike in
// RValue_ToHash.
uint32_t RValue_ToHash32(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER:
        return static_cast<uint32_t>(Real_ToInt32(v->val));
    case KIND_ARRAY:
        // An array hashes by the address of its element storage and not by its contents, so values
        // that share a body agree. An array without capacity gives 0, as its elements pointer is
        // null.
        return v->pArray != nullptr ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(v->pArray->elements)) : 0;
    case KIND_STRING:
    case KIND_UNDEFINED:
    case KIND_INT32:
    case KIND_UNSET:
        return static_cast<uint32_t>(RValue_ToHash(v));
    default:
        return static_cast<uint32_t>(v->v64);
    }
}

// Kinds that cannot name an instance give null instead of an error. A struct's object is handed
// back whatever its object kind, and may be null, so callers have to check before using it as an
// instance.
ZQObjectBase* RValue_AsInstance(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_STRUCT:
        return v->pObj;
    case KIND_REF: {
        const auto code = static_cast<int32_t>(static_cast<uint64_t>(v->v64) >> 32);
        // For other reference types the index would be mistaken for an instance or object id.
        if (code != REFTYPE_ASSET_BASE && code != REFTYPE_INSTANCE) return nullptr;
        return g_VariableCalls.instanceOrObject(v->v32);
    }
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
        return g_VariableCalls.instanceOrObject(RValue_ToInt32(v));
    default:
        return nullptr;
    }
}

const char* RValue_KindName(const RValue* v)
{
    if (v->Kind() == KIND_STRUCT) {
        // A method is a struct value whose object has the method kind, so the value's own kind
        // cannot tell the two apart.
        return v->pObj != nullptr && v->pObj->m_Kind == ZQOBJECT_KIND_METHOD ? "method" : "struct";
    }
    return RValueKind_GetName(v->kind);
}

// ---- text form ---------------------------------------------------------------------

void RValue_ToText(const RValue* v, char** writePos, char** start, int32_t* capacity)
{
    // Appends behind what the block already holds. Growing may replace the block, so other
    // pointers into it are stale after the call, and freeing it stays with the caller.
    TextSink sink{writePos, start, capacity};
    AppendText(sink, v);
}

namespace {

// The texts of instance references made last, one way per id: a struct
// keyed by instances (the culled pieces of a race, "ref instance N") makes
// the same keys again at every scan, and such a text depends on the id
// alone. Each way holds one count of its body, so the body is never
// changed in place; a text made for another id in the way lets it go.
// Kept for the main thread only.
struct RefTextWay {
    int64_t payload;
    RValueString* body;
};
constexpr uint32_t kRefTextWays = 4096;
// Static storage starts zeroed, so a null body marks a way that was never filled; that is why the
// lookup tests the body before comparing payloads.
RefTextWay g_RefTexts[kRefTextWays];

// Null means the cache is not used: other reference types get their text built each time, and
// other threads stay out because the table has no lock. The low word picks the way, so ids 100001
// and 104097 both land in way 1697 and replace each other.
RefTextWay* RefTextWayFor(int64_t payload)
{
    const auto code = static_cast<int32_t>(static_cast<uint64_t>(payload) >> 32);
    if (code != REFTYPE_INSTANCE || !IsMainThread()) return nullptr;
    return &g_RefTexts[static_cast<uint32_t>(payload) % kRefTextWays];
}

} // namespace

bool RValue_MakeRefText(RValue* out, int64_t payload)
{
    RefTextWay* way = RefTextWayFor(payload);
    if (way != nullptr && way->body != nullptr && way->payload == payload) {
        // This count belongs to out and comes on top of the way's own, so releasing out leaves the
        // kept text alive. out is overwritten without a release, so it must not hold a counted
        // payload on entry.
        RValueString::Inc(way->body);
        out->kind = KIND_STRING;
        out->pStr = way->body;
        return true;
    }
    RefWords words;
    ReadRefWords(payload, words);
    const size_t typeLength = std::strlen(words.typeName);
    // Four bytes for "ref " and one for the blank: "ref instance 100001" takes 4 + 8 + 1 + 6 = 19.
    char* text = RValue_MakeStringSpace(out, 4 + typeLength + 1 + words.lastLength);
    if (text == nullptr) return false;
    std::memcpy(text, "ref ", 4);
    std::memcpy(text + 4, words.typeName, typeLength);
    text[4 + typeLength] = ' ';
    std::memcpy(text + 5 + typeLength, words.last, words.lastLength);
    if (way != nullptr) {
        // The replaced text loses only the way's count, so values still holding it keep it. The
        // new body then gets a count for the way beside the one out holds.
        RValueString::Dec(way->body);
        RValueString::Inc(out->pStr);
        *way = {payload, out->pStr};
    }
    return true;
}

std::string RValue_TextOf(const RValue* v)
{
    char* start = nullptr;
    char* write = nullptr;
    int32_t capacity = 0;
    RValue_ToText(v, &write, &start, &capacity);
    // start is still null when the value has no text form, such as a vec3.
    std::string text = start != nullptr ? start : "";
    MemoryManager_Free(start);
    return text;
}

bool TextConversion_IsVisited(const void* container)
{
    return container != nullptr && t_Visited.Contains(container);
}

// Leaves t_Depth alone, unlike VisitScope, so quoting is not affected. For a container that is
// already marked entered_ is not set here, so the destructor does not take away a mark that an
// outer scope still needs.
TextConversionVisit::TextConversionVisit(const void* container)
{
    if (container == nullptr || t_Visited.Contains(container)) return;
    t_Visited.Insert(container);
    entered_ = container;
}

TextConversionVisit::~TextConversionVisit()
{
    if (entered_ != nullptr) t_Visited.Remove(entered_);
}

// The cast gives null for a null object and for one that is no CScriptRef; both end up as plain
// "function", like a function without a name.
void Method_ToString(RValue* result, ZQObjectBase* methodObject)
{
    const auto* function = dynamic_cast<const CScriptRef*>(methodObject);
    const char* name = function != nullptr ? function->m_Name : nullptr;
    if (name == nullptr || name[0] == '\0') {
        RValue_MakeString(result, "function");
        return;
    }
    char* start = nullptr;
    char* pos = nullptr;
    int32_t capacity = 0;
    TextSink sink{&pos, &start, &capacity};
    sink.Append("function ");
    sink.Append(name);
    RValue_MakeString(result, start);
    MemoryManager_Free(start);
}

void TextBuffer_AppendValue(TextBuffer* buffer, const RValue* v)
{
    char* start = static_cast<char*>(MemoryManager_Alloc(256, kConversionTag, __LINE__, false));
    if (start == nullptr) return;
    // Terminated at once, so a value without a text form gives n = 0 and the copy below still
    // finds a terminator.
    start[0] = '\0';
    char* pos = start;
    int32_t capacity = 256;
    // Keeps the address of start and not the block itself, because RValue_ToText may replace the
    // block; it also frees the block when a script error leaves the conversion early.
    struct Freer {
        char** block;
        ~Freer() { MemoryManager_Free(*block); }
    } freer{&start};
    RValue_ToText(v, &pos, &start, &capacity);
    const auto n = static_cast<int32_t>(pos - start);
    char* dst = buffer->Reserve(n + 1);
    if (dst == nullptr) return;
    std::memcpy(dst, start, static_cast<size_t>(n) + 1);
    // The terminator was copied but is not counted in the length.
    buffer->length += n;
}
