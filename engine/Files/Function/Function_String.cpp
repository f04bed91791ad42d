// `string` and "@@string@@": the text form of values and the "{0}" formats,
// with the buffer helpers every string built-in builds its result with.

#include "engine/Files/Function/Function_String.h"

#include <climits>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/StringBuiltin.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/TextBuffer.h"

RFunction StringBuiltinRecord = {"@@string@@", F_String, -1};

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads "{digits}" at text[pos] (which is '{'). True with the number and
// the offset just past '}' when the placeholder is well formed and its
// number fits an int.
bool ReadPlaceholder(TextView format, size_t pos, int* number, size_t* end)
{
    size_t i = pos + 1;
    long long value = 0;
    const size_t first = i;
    while (i < format.length && IsDigit(format.text[i])) {
        value = value * 10 + (format.text[i] - '0');
        if (value > INT_MAX) return false;
        ++i;
    }
    if (i == first || i >= format.length || format.text[i] != '}') return false;
    *number = static_cast<int>(value);
    *end = i + 1;
    return true;
}

} // namespace

TextView String_ArgText(const RValue* args, int i)
{
    const RValue& arg = args[i];
    if (arg.Kind() == KIND_STRING) {
        if (arg.pStr == nullptr || arg.pStr->text == nullptr) return {g_EmptyText, 0};
        return {arg.pStr->text, static_cast<size_t>(arg.pStr->Length())};
    }
    const char* text = Arg_GetString(args, i);
    return {text, std::strlen(text)};
}

bool String_AppendBytesSlow(TextBuffer& out, const char* text, size_t length)
{
    if (length > static_cast<size_t>(INT32_MAX)) {
        ReportRuntimeError("Text buffer cannot grow past %d bytes", INT32_MAX);
        return false;
    }
    char* at = out.Reserve(static_cast<int32_t>(length));
    if (at == nullptr) return false;
    if (length != 0) std::memcpy(at, text, length);
    out.length += static_cast<int32_t>(length);
    return true;
}

bool String_AppendValue(TextBuffer& out, const RValue& value)
{
    switch (value.Kind()) {
    case KIND_STRING:
        if (value.pStr == nullptr || value.pStr->text == nullptr) return true;
        return String_AppendBytes(out, value.pStr->text, static_cast<size_t>(value.pStr->Length()));
    case KIND_NUMBER: {
        char text[512];
        const int n = Real_ToText(value.val, text, sizeof text);
        return String_AppendBytes(out, text, static_cast<size_t>(n));
    }
    default: {
        const int32_t before = out.length;
        TextBuffer_AppendValue(&out, &value);
        return out.length >= before;
    }
    }
}

bool String_AppendFormat(TextBuffer& out, TextView format, const RValue* values, int count)
{
    size_t copied = 0; // format bytes already appended
    size_t pos = 0;
    while (pos < format.length) {
        const void* brace = std::memchr(format.text + pos, '{', format.length - pos);
        if (brace == nullptr) break;
        pos = static_cast<size_t>(static_cast<const char*>(brace) - format.text);
        int number = 0;
        size_t end = 0;
        if (!ReadPlaceholder(format, pos, &number, &end) || number >= count) {
            ++pos;
            continue;
        }
        if (!String_AppendBytes(out, format.text + copied, pos - copied)) return false;
        if (!String_AppendValue(out, values[number])) return false;
        copied = pos = end;
    }
    return String_AppendBytes(out, format.text + copied, format.length - copied);
}

void String_TakeBuffer(TextBuffer& out, RValue& result)
{
    if (out.text == nullptr) {
        RValue_MakeString(&result, "");
        return;
    }
    const auto length = static_cast<size_t>(out.length);
    out.text[length] = '\0';
    RValue_MakeStringOwned(&result, out.text, length);
    out.text = nullptr;
    out.capacity = 0;
    out.length = 0;
}

void String_Make(RValue& result, const char* text, size_t length)
{
    char* copy = RValue_MakeStringSpace(&result, length);
    if (copy != nullptr && length != 0) std::memcpy(copy, text, length);
}

void F_String(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    if (argc == 1 && args[0].Kind() == KIND_STRING) {
        result.CopyConstruct(args[0]);
        return;
    }
    // An instance's id made text is a common struct key: made in one block,
    // without the buffer every other value's text is built in.
    if (argc == 1 && args[0].Kind() == KIND_REF) {
        RValue_MakeRefText(&result, args[0].v64);
        return;
    }
    ScopedTextBuffer out;
    if (argc == 1) {
        if (!String_AppendValue(out, args[0])) return;
    } else if (!String_AppendFormat(out, String_ArgText(args, 0), args + 1, argc - 1)) {
        return;
    }
    String_TakeBuffer(out, result);
}

namespace {

// Compiled code calls `string` through the core's record; the program's
// start puts this one in.
const bool StringBuiltinCoreRecordFilled = (g_StringBuiltin = &StringBuiltinRecord, true);

} // namespace
