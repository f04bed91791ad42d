#pragma once
// The text of values as `string` writes it, the "{0}" formats, and the
// string-building helpers the string built-ins share.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Platform/TextBuffer.h"

struct RValue;
class CInstance;

// `string` and "@@string@@", which compiled code calls directly
// (CallStringBuiltin): one argument gives its text form (a string
// unchanged); more make the first a format whose "{0}", "{1}", ... take the
// text forms of the others.
void F_String(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// The record "@@string@@" runs under, so that its errors name it: it is
// called directly rather than through the table.
extern RFunction StringBuiltinRecord;

// A text and its length in bytes; the text is NUL-terminated.
struct TextView {
    const char* text;
    size_t length;
};

// The text of argument i: a string's own bytes, else the value's text form
// (in nursery memory, valid until the frame ends).
TextView String_ArgText(const RValue* args, int i);

// A TextBuffer freed when the scope ends, also when a conversion throws a
// script error half way.
struct ScopedTextBuffer : TextBuffer {
    ScopedTextBuffer() = default;
    ~ScopedTextBuffer() { Free(); }
    ScopedTextBuffer(const ScopedTextBuffer&) = delete;
    ScopedTextBuffer& operator=(const ScopedTextBuffer&) = delete;
};

// Appends the text form of a value: a string's bytes as they are, a real as
// "%lld" when whole and "%.2f" otherwise, the runtime's text form for the
// rest. False when the buffer could not grow (already reported).
bool String_AppendValue(TextBuffer& out, const RValue& value);
// Appends length bytes of text. Joins append many short pieces into room
// made beforehand, so the case where the piece fits is inline.
bool String_AppendBytesSlow(TextBuffer& out, const char* text, size_t length);
inline bool String_AppendBytes(TextBuffer& out, const char* text, size_t length)
{
    const int64_t room = static_cast<int64_t>(out.capacity) - out.length - 1;
    if (room < 0 || length > static_cast<uint64_t>(room)) return String_AppendBytesSlow(out, text, length);
    if (length != 0) std::memcpy(out.text + out.length, text, length);
    out.length += static_cast<int32_t>(length);
    return true;
}

// Appends a format with each "{n}" replaced by the text form of values[n].
// A placeholder whose number names no value (or does not fit an int) stays
// as it is.
bool String_AppendFormat(TextBuffer& out, TextView format, const RValue* values, int count);

// Makes result (holding nothing) a string that takes the buffer's text; the
// buffer is left empty. An empty buffer gives "".
void String_TakeBuffer(TextBuffer& out, RValue& result);
// Makes result (holding nothing) a string with a copy of length bytes.
void String_Make(RValue& result, const char* text, size_t length);
