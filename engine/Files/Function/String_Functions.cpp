// The string built-ins: lengths and positions, searching and replacing,
// splitting and joining, trimming, characters and codes.
//
// Positions from scripts are 64-bit and may be anything (negative, NaN,
// beyond the text): every one is clamped before it addresses a byte, and
// character offsets are found by walking the text, never by arithmetic on
// byte counts.

#include "engine/Files/Function/String_Functions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Function_String.h"
#include "engine/Files/Support/UTF8.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kStringTag = "Files/Function/String_Functions";
// string_split's default limit on the number of splits.
constexpr int64_t kSplitAll = 2147483647;
// string_format's width and decimals come from scripts; beyond this they are
// cut, so a wild argument cannot ask for gigabytes of digits or spaces.
constexpr int64_t kMaxFormatPlaces = 1024;

// ---- arguments and results ----------------------------------------------------------

std::string_view View(TextView t)
{
    return {t.text, t.length};
}

TextView Text(const RValue* args, int i)
{
    return String_ArgText(args, i);
}

// The argument itself when it is a string (strings never change, so sharing
// the body is a copy), else a string of its text form.
void SameText(RValue& result, const RValue* args, int i)
{
    if (args[i].Kind() == KIND_STRING) {
        result.CopyConstruct(args[i]);
        return;
    }
    const TextView t = Text(args, i);
    String_Make(result, t.text, t.length);
}

void Substring(RValue& result, TextView t, size_t from, size_t to)
{
    String_Make(result, t.text + from, to > from ? to - from : 0);
}

// The byte offset of character index (0-based); the text's length past the end.
size_t CharOffset(TextView t, uint64_t index)
{
    return UTF8_Advance(t.text, t.length, 0, static_cast<size_t>(index));
}

// The 1-based character position of the character holding byte offset.
double PositionOf(TextView t, size_t offset)
{
    return static_cast<double>(UTF8_LengthN(t.text, offset + 1));
}

// Byte offset of the first occurrence of what in t at or after from, or npos.
size_t Find(TextView t, TextView what, size_t from)
{
    return View(t).find(View(what), from);
}

// Reports an array too long to make; false.
bool ReportArrayTooLarge(int64_t count)
{
    ReportRuntimeError("Array of %lld elements is too large (the limit is %d)", static_cast<long long>(count),
                       ARRAY_MAX_LENGTH);
    return false;
}

// An array value of count elements, each set by fill(index, element) to a
// value that needs no write barrier (strings, numbers). False when the array
// cannot be made (reported).
template <typename Fill>
bool MakeArray(RValue& result, int64_t count, Fill&& fill)
{
    if (count > ARRAY_MAX_LENGTH) return ReportArrayTooLarge(count);
    RValueArray* array = Array_Create();
    if (array == nullptr) return false;
    result.kind = KIND_ARRAY;
    result.pArray = array;
    if (count == 0) return true;
    auto* elements = static_cast<RValue*>(
        MemoryManager_Alloc(static_cast<uint64_t>(count) * sizeof(RValue), kStringTag, __LINE__, true));
    if (elements == nullptr) return false;
    array->elements = elements;
    array->capacity = static_cast<int32_t>(count);
    for (int32_t i = 0; i < count; ++i) {
        fill(i, elements[i]);
        array->length = i + 1;
    }
    return true;
}

// ---- lengths and characters ------------------------------------------------------------

void F_StringLength(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const TextView t = Text(args, 0);
    result.InitReal(static_cast<double>(UTF8_LengthN(t.text, t.length)));
}

// Counts the bytes of text only: any other value has none.
void F_StringByteLength(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const RValue& arg = args[0];
    const bool text = arg.Kind() == KIND_STRING && arg.pStr != nullptr;
    result.InitReal(text ? static_cast<double>(arg.pStr->Length()) : 0.0);
}

void F_StringCharAt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const TextView t = Text(args, 0);
    const int64_t index = Arg_GetCount(args, 1);
    const size_t from = CharOffset(t, index <= 1 ? 0 : static_cast<uint64_t>(index - 1));
    Substring(result, t, from, UTF8_Advance(t.text, t.length, from, 1));
}

void F_StringCopy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    const TextView t = Text(args, 0);
    const int64_t index = Arg_GetCount(args, 1);
    const int64_t count = Arg_GetCount(args, 2);
    if (count <= 0) {
        String_Make(result, "", 0);
        return;
    }
    const size_t from = CharOffset(t, index <= 1 ? 0 : static_cast<uint64_t>(index - 1));
    Substring(result, t, from, UTF8_Advance(t.text, t.length, from, static_cast<size_t>(count)));
}

// A negative index counts from the end (-1 is the last character); a
// negative count deletes that many characters ending at the index.
void F_StringDelete(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    const TextView t = Text(args, 0);
    const auto length = static_cast<int64_t>(UTF8_LengthN(t.text, t.length));
    int64_t index = Arg_GetCount(args, 1);
    const int64_t count = Arg_GetCount(args, 2);
    if (index < 0) index += length + 1;
    if (index < 1 || index > length) {
        DebugConsole.Output("string_delete :: index is not within the string bounds.\n");
        SameText(result, args, 0);
        return;
    }
    // First and last-plus-one character (0-based) of what goes.
    int64_t first = index - 1;
    int64_t end = 0;
    if (count >= 0) {
        end = count >= length - first ? length : first + count;
    } else {
        end = index;
        first = count <= -index ? 0 : index + count;
    }
    const size_t from = CharOffset(t, static_cast<uint64_t>(first));
    const size_t to = UTF8_Advance(t.text, t.length, from, static_cast<size_t>(end - first));
    ScopedTextBuffer out;
    if (!String_AppendBytes(out, t.text, from) || !String_AppendBytes(out, t.text + to, t.length - to)) return;
    String_TakeBuffer(out, result);
}

// ---- searching ------------------------------------------------------------------------------

void F_StringPos(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const TextView what = Text(args, 0);
    const TextView t = Text(args, 1);
    if (what.length == 0) {
        result.InitReal(1.0);
        return;
    }
    const size_t at = Find(t, what, 0);
    result.InitReal(at == std::string_view::npos ? 0.0 : PositionOf(t, at));
}

// Searches from character position start (0 counts as 1); a negative start
// or an empty substring finds nothing.
void F_StringPosExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    const TextView what = Text(args, 0);
    const TextView t = Text(args, 1);
    const int64_t start = Arg_GetCount(args, 2);
    result.InitReal(0.0);
    if (start < 0 || what.length == 0) return;
    const size_t from = CharOffset(t, start <= 1 ? 0 : static_cast<uint64_t>(start - 1));
    const size_t at = Find(t, what, from);
    if (at != std::string_view::npos) result.val = PositionOf(t, at);
}

void F_StringLastPos(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const TextView what = Text(args, 0);
    const TextView t = Text(args, 1);
    const size_t at = what.length == 0 ? std::string_view::npos : View(t).rfind(View(what));
    result.InitReal(at == std::string_view::npos ? 0.0 : PositionOf(t, at));
}

void F_StringStartsWith(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    if (args[0].Kind() != KIND_STRING || args[1].Kind() != KIND_STRING) {
        result.InitBool(false);
        return;
    }
    result.InitBool(View(Text(args, 0)).starts_with(View(Text(args, 1))));
}

// ---- replacing ----------------------------------------------------------------------------------

// Replaces occurrences left to right without overlap: all of them, or only
// the first. An empty search text replaces nothing.
void Replace(RValue& result, RValue* args, bool all)
{
    const TextView t = Text(args, 0);
    const TextView what = Text(args, 1);
    const TextView with = Text(args, 2);
    size_t at = what.length == 0 ? std::string_view::npos : Find(t, what, 0);
    if (at == std::string_view::npos) {
        SameText(result, args, 0);
        return;
    }
    ScopedTextBuffer out;
    size_t copied = 0;
    while (at != std::string_view::npos) {
        if (!String_AppendBytes(out, t.text + copied, at - copied) || !String_AppendBytes(out, with.text, with.length)) {
            return;
        }
        copied = at + what.length;
        at = all ? Find(t, what, copied) : std::string_view::npos;
    }
    if (!String_AppendBytes(out, t.text + copied, t.length - copied)) return;
    String_TakeBuffer(out, result);
}

void F_StringReplace(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    Replace(result, args, false);
}

void F_StringReplaceAll(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    Replace(result, args, true);
}

// ---- splitting ----------------------------------------------------------------------------------

// Byte offset of the next separator at or after from, or npos. A one-byte
// separator, the common case, is found by the byte search alone, without a
// comparison at every hit.
size_t FindSeparator(TextView t, TextView separator, size_t from)
{
    if (separator.length != 1) return Find(t, separator, from);
    if (from >= t.length) return std::string_view::npos;
    const void* at = std::memchr(t.text + from, separator.text[0], t.length - from);
    return at != nullptr ? static_cast<size_t>(static_cast<const char*>(at) - t.text) : std::string_view::npos;
}

// Walks the pieces of a split in order: each call gives the next piece's
// byte range; false when there is none left.
class SplitWalk {
public:
    SplitWalk(TextView text, TextView separator, int64_t maxSplits)
        : text_(text), separator_(separator), splitsLeft_(maxSplits)
    {
    }

    bool Next(size_t* from, size_t* to)
    {
        if (done_) return false;
        *from = pos_;
        const size_t at = splitsLeft_ > 0 ? FindSeparator(text_, separator_, pos_) : std::string_view::npos;
        if (at == std::string_view::npos) {
            *to = text_.length;
            done_ = true;
            return true;
        }
        *to = at;
        pos_ = at + separator_.length;
        --splitsLeft_;
        return true;
    }

private:
    TextView text_;
    TextView separator_;
    int64_t splitsLeft_;
    size_t pos_ = 0;
    bool done_ = false;
};

void F_StringSplit(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    const TextView t = Text(args, 0);
    const TextView separator = Text(args, 1);
    const bool removeEmpty = argc > 2 && Arg_GetBool(args, 2);
    const int64_t maxSplits = argc > 3 ? Arg_GetCount(args, 3) : kSplitAll;
    if (maxSplits <= 0 || separator.length == 0) {
        MakeArray(result, 1, [&](int32_t, RValue& element) { SameText(element, args, 0); });
        return;
    }
    RValueArray* array = Array_Create();
    if (array == nullptr) return;
    result.kind = KIND_ARRAY;
    result.pArray = array;
    // One walk over the text; the elements double as they fill, which costs
    // less than searching the text twice to size them first.
    size_t from = 0;
    size_t to = 0;
    for (SplitWalk walk(t, separator, maxSplits); walk.Next(&from, &to);) {
        if (removeEmpty && to == from) continue;
        if (array->length == array->capacity) {
            const int64_t grown = std::max<int64_t>(16, static_cast<int64_t>(array->capacity) * 2);
            const int64_t capacity = std::min<int64_t>(grown, ARRAY_MAX_LENGTH);
            if (capacity <= array->length) {
                ReportArrayTooLarge(static_cast<int64_t>(array->length) + 1);
                return;
            }
            auto* elements = static_cast<RValue*>(MemoryManager_Realloc(
                array->elements, static_cast<uint64_t>(capacity) * sizeof(RValue), kStringTag, __LINE__, true));
            if (elements == nullptr) return; // the allocator has reported it; what was made stays
            array->elements = elements;
            array->capacity = static_cast<int32_t>(capacity);
        }
        Substring(array->elements[array->length], t, from, to);
        ++array->length;
    }
}

// ---- joining ---------------------------------------------------------------------------------------

// Appends the texts of the array's elements from first, count of them, with
// separator between them. The length is read again at every step: a struct's
// toString may shorten the array while it is being joined.
bool AppendElements(ScopedTextBuffer& out, const RValue& arrayValue, int64_t first, int64_t count, TextView separator)
{
    // Room for the string elements and separators up front, so that joining
    // many pieces copies each byte once instead of once per growth.
    if (arrayValue.pArray != nullptr && count > 0) {
        const RValueArray* array = arrayValue.pArray;
        const int64_t end = count < array->length - first ? first + count : array->length;
        uint64_t bytes = 0;
        for (int64_t i = first; i < end; ++i) {
            const RValue& e = array->elements[i];
            if (e.Kind() == KIND_STRING && e.pStr != nullptr) bytes += static_cast<uint64_t>(e.pStr->Length());
            bytes += separator.length;
        }
        if (bytes < static_cast<uint64_t>(INT32_MAX) && !out.Grow(static_cast<int32_t>(bytes))) return false;
    }
    for (int64_t i = 0; i < count; ++i) {
        const RValueArray* array = arrayValue.pArray;
        if (array == nullptr || first + i >= array->length) break;
        if (i != 0 && !String_AppendBytes(out, separator.text, separator.length)) return false;
        const RValue& element = array->elements[first + i];
        // Strings, the common case, are copied here; the rest need their text form.
        const bool appended = element.Kind() == KIND_STRING && element.pStr != nullptr && element.pStr->text != nullptr
                                  ? String_AppendBytes(out, element.pStr->text, static_cast<size_t>(element.pStr->Length()))
                                  : String_AppendValue(out, element);
        if (!appended) return false;
    }
    return true;
}

// string_join(separator, values...): the values' texts with the separator between them.
void F_StringJoin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    const TextView separator = Text(args, 0);
    ScopedTextBuffer out;
    for (int i = 1; i < argc; ++i) {
        if (i != 1 && !String_AppendBytes(out, separator.text, separator.length)) return;
        if (!String_AppendValue(out, args[i])) return;
    }
    String_TakeBuffer(out, result);
}

void F_StringJoinExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const TextView separator = Text(args, 0);
    const RValueArray* array = Arg_GetArray(args, 1);
    if (args[1].Kind() != KIND_ARRAY) return;
    ScopedTextBuffer out;
    const int64_t length = array != nullptr ? array->length : 0;
    if (!AppendElements(out, args[1], 0, length, separator)) return;
    String_TakeBuffer(out, result);
}

void F_StringConcat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ScopedTextBuffer out;
    for (int i = 0; i < argc; ++i) {
        if (!String_AppendValue(out, args[i])) return;
    }
    String_TakeBuffer(out, result);
}

// string_concat_ext(array, [offset], [count]): a negative offset counts from
// the end; the count defaults to the rest of the array, a negative one joins
// nothing.
void F_StringConcatExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 3)) return;
    const RValueArray* array = Arg_GetArray(args, 0);
    if (args[0].Kind() != KIND_ARRAY) return;
    const int64_t length = array != nullptr ? array->length : 0;
    int64_t first = argc > 1 ? Arg_GetCount(args, 1) : 0;
    if (first < 0) first = first < -length ? 0 : length + first;
    if (first > length) first = length;
    const int64_t count = argc > 2 ? Arg_GetCount(args, 2) : length - first;
    ScopedTextBuffer out;
    if (!AppendElements(out, args[0], first, count, TextView{g_EmptyText, 0})) return;
    String_TakeBuffer(out, result);
}

// string_format(value, total, decimals): the number in fixed-point notation
// with that many decimals, right-aligned with spaces in a field of total
// characters, or of total + decimals + 1 when there are decimals (the field
// then counts the places before the point). A string comes back unchanged;
// negative places count as 0.
void F_StringFormat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    if (args[0].Kind() == KIND_STRING) {
        result.CopyConstruct(args[0]);
        return;
    }
    const double value = Arg_GetReal(args, 0);
    const auto places = [&](int i) {
        const int64_t n = Arg_GetCount(args, i);
        return n < 0 ? 0 : (n > kMaxFormatPlaces ? kMaxFormatPlaces : n);
    };
    const int64_t total = places(1);
    const int64_t decimals = places(2);
    // 309 digits before the point at most, the sign, the point, the decimals.
    char digits[320 + kMaxFormatPlaces];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, static_cast<int>(decimals));
    if (written.ec != std::errc()) return;
    const auto length = static_cast<int64_t>(written.ptr - digits);
    const int64_t field = decimals > 0 ? total + decimals + 1 : total;
    ScopedTextBuffer out;
    const int64_t padding = field > length ? field - length : 0;
    char* at = out.Reserve(static_cast<int32_t>(padding));
    if (at == nullptr) return;
    std::memset(at, ' ', static_cast<size_t>(padding));
    out.length = static_cast<int32_t>(padding);
    if (!String_AppendBytes(out, digits, static_cast<size_t>(length))) return;
    String_TakeBuffer(out, result);
}

// ---- filtering and case -------------------------------------------------------------------------------

void F_StringDigits(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const TextView t = Text(args, 0);
    ScopedTextBuffer out;
    char* at = out.Reserve(static_cast<int32_t>(t.length));
    if (at == nullptr) return;
    size_t n = 0;
    for (size_t i = 0; i < t.length; ++i) {
        if (t.text[i] >= '0' && t.text[i] <= '9') at[n++] = t.text[i];
    }
    out.length = static_cast<int32_t>(n);
    String_TakeBuffer(out, result);
}

// ASCII letters only: the texts it is used on are names and keys.
void F_StringLower(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const TextView t = Text(args, 0);
    ScopedTextBuffer out;
    if (!String_AppendBytes(out, t.text, t.length)) return;
    for (int32_t i = 0; i < out.length; ++i) {
        if (out.text[i] >= 'A' && out.text[i] <= 'Z') out.text[i] = static_cast<char>(out.text[i] - 'A' + 'a');
    }
    String_TakeBuffer(out, result);
}

// ---- trimming --------------------------------------------------------------------------------------------

bool IsWhiteSpace(uint32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x2060 || c == 0x3000 || c == 0x180E || c == 0xFEFF;
}

// The byte offset past the leading white space.
size_t SkipLeadingSpace(TextView t)
{
    const char* cursor = t.text;
    while (static_cast<size_t>(cursor - t.text) < t.length) {
        const char* start = cursor;
        if (!IsWhiteSpace(UTF8_DecodeChar(&cursor))) return static_cast<size_t>(start - t.text);
    }
    return t.length;
}

// The byte offset where the trailing white space begins (at least from).
size_t TrailingSpaceStart(TextView t, size_t from)
{
    size_t end = t.length;
    while (end > from) {
        size_t start = end - 1;
        while (start > from && UTF8_IsContinuation(static_cast<unsigned char>(t.text[start]))) --start;
        const char* cursor = t.text + start;
        if (!IsWhiteSpace(UTF8_DecodeChar(&cursor))) break;
        end = start;
    }
    return end;
}

void F_StringTrim(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const TextView t = Text(args, 0);
    const size_t from = SkipLeadingSpace(t);
    Substring(result, t, from, TrailingSpaceStart(t, from));
}

// string_trim_start(text): without leading white space.
// string_trim_start(text, list): removes any of the listed texts from the
// start, again and again while one matches. An empty entry would match
// forever and removes nothing; entries that are not strings are passed over.
void F_StringTrimStart(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 2)) return;
    const TextView t = Text(args, 0);
    if (argc == 1) {
        Substring(result, t, SkipLeadingSpace(t), t.length);
        return;
    }
    const RValueArray* list = Arg_GetArray(args, 1);
    if (args[1].Kind() != KIND_ARRAY) return;
    size_t pos = 0;
    for (bool matched = true; matched && list != nullptr;) {
        matched = false;
        for (int32_t i = 0; i < list->length && !matched; ++i) {
            const RValue& entry = list->elements[i];
            if (entry.Kind() != KIND_STRING || entry.pStr == nullptr || entry.pStr->Length() == 0) continue;
            const std::string_view prefix(entry.pStr->text, static_cast<size_t>(entry.pStr->Length()));
            if (View(t).substr(pos).starts_with(prefix)) {
                pos += prefix.size();
                matched = true;
            }
        }
    }
    Substring(result, t, pos, t.length);
}

// ---- characters and codes ---------------------------------------------------------------------------------

void F_Chr(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const int64_t code = Arg_GetCount(args, 0);
    char bytes[4];
    UTF8Writer writer{bytes};
    if (code != 0) {
        // Negative and over-range codes are no characters: PutChar writes U+FFFD.
        writer.PutChar(code < 0 || code > 0x10FFFF ? kUTF8_Replacement : static_cast<uint32_t>(code));
    }
    String_Make(result, bytes, static_cast<size_t>(writer.cursor - bytes));
}

void F_Ord(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const char* cursor = Text(args, 0).text;
    result.InitReal(static_cast<double>(UTF8_DecodeChar(&cursor)));
}

// string_foreach(text, function): calls function(character, position) for
// each character in order, positions from 1. The text is held by a counted
// copy, so the callback may drop every other reference to it.
void F_StringForeach(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    ScopedRValue held;
    SameText(held.v, args, 0);
    if (held.v.Kind() != KIND_STRING) return;
    const TextView t = String_ArgText(&held.v, 0);
    size_t pos = 0;
    for (double position = 1; pos < t.length; ++position) {
        const size_t next = UTF8_Advance(t.text, t.length, pos, 1);
        ScopedRValue character;
        ScopedRValue index;
        ScopedRValue returned;
        Substring(character.v, t, pos, next);
        index.v.InitReal(position);
        RValue* pointers[2] = {&character.v, &index.v};
        CallMethod(self, other, &returned.v, 2, &args[1], pointers);
        pos = next;
    }
}

} // namespace

void StringFunctions_Register()
{
    Function_Add("string", F_String, -1, true);
    Function_Add("string_length", F_StringLength, 1, true);
    Function_Add("string_byte_length", F_StringByteLength, 1, true);
    Function_Add("string_char_at", F_StringCharAt, 2, true);
    Function_Add("string_copy", F_StringCopy, 3, true);
    Function_Add("string_delete", F_StringDelete, 3, true);
    Function_Add("string_pos", F_StringPos, 2, true);
    Function_Add("string_pos_ext", F_StringPosExt, 3, true);
    Function_Add("string_last_pos", F_StringLastPos, 2, true);
    Function_Add("string_starts_with", F_StringStartsWith, 2, true);
    Function_Add("string_replace", F_StringReplace, 3, true);
    Function_Add("string_replace_all", F_StringReplaceAll, 3, true);
    Function_Add("string_split", F_StringSplit, -1, true);
    Function_Add("string_join", F_StringJoin, -1, true);
    Function_Add("string_join_ext", F_StringJoinExt, 2, true);
    Function_Add("string_concat", F_StringConcat, -1, true);
    Function_Add("string_concat_ext", F_StringConcatExt, -1, true);
    Function_Add("string_format", F_StringFormat, 3, true);
    Function_Add("string_digits", F_StringDigits, 1, true);
    Function_Add("string_lower", F_StringLower, 1, true);
    Function_Add("string_trim", F_StringTrim, 1, true);
    Function_Add("string_trim_start", F_StringTrimStart, -1, true);
    Function_Add("string_foreach", F_StringForeach, 2, true);
    Function_Add("chr", F_Chr, 1, true);
    Function_Add("ord", F_Ord, 1, true);
}
