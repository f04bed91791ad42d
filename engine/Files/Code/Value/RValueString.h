#pragma once
// String bodies of script values.
//
// A string value points to a 16-byte RValueString that counts the values
// referring to it; the last release frees the text and the body. Constant
// bodies (the literals of compiled scripts) carry bit 31 in their length: the
// text lives in the program image and is never freed.
//
// Reference counts are atomic, since the collector's thread releases the
// values of the objects it frees: the release that takes a count to 0 frees
// the text and the body.

#include <cstddef>
#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

constexpr uint32_t RVALUESTRING_CONSTANT = 0x80000000u;
// A short text may live in the same block as its body, right after it: one
// allocation instead of two. Such a body carries bit 30 in its length (only
// texts far shorter than 2^30 bytes are kept so) and its text pointer points
// just past the body; a text of its own block can never lie there with that
// bit set, since only texts of 2^30 bytes or more have it.
constexpr uint32_t RVALUESTRING_INLINE = 0x40000000u;

struct RValueString {
    const char* text;  // NUL-terminated UTF-8, or null (treated as empty)
    int32_t refCount;  // values that point to this body
    int32_t length;    // bytes of text; bit 31: constant text, never freed; bit 30: see above

    bool IsConstant() const { return (static_cast<uint32_t>(length) & RVALUESTRING_CONSTANT) != 0; }
    bool IsInline() const
    {
        return (static_cast<uint32_t>(length) & RVALUESTRING_INLINE) != 0 &&
               text == reinterpret_cast<const char*>(this + 1);
    }
    int32_t Length() const
    {
        const uint32_t flags = RVALUESTRING_CONSTANT | (IsInline() ? RVALUESTRING_INLINE : 0u);
        return static_cast<int32_t>(static_cast<uint32_t>(length) & ~flags);
    }

    // Takes one more reference (lock-free).
    static void Inc(RValueString* body);
    // Drops one reference; at 0 frees the text (unless constant) and the body.
    static void Dec(RValueString* body);
    // The text pointer (null for a null body).
    static const char* Text(const RValueString* body) { return body != nullptr ? body->text : nullptr; }
};
static_assert(sizeof(RValueString) == 16, "a string body is 16 bytes");

// A string value over a literal that is not copied: a new body {literal,
// count 1, strlen | constant bit} (length 0 for a null literal).
void RValue_InitConstString(RValue* v, const char* literal);

// A string value with a new body holding a copy of text (a null text gives the
// body {null, 1, 0}); v must hold nothing. Flags are left as they are.
void RValue_MakeString(RValue* v, const char* text);

// A string value over a body that takes ownership of text: a NUL-terminated
// memory-manager block with length bytes before the NUL (the length is not
// measured again, which keeps building long texts linear). v must hold
// nothing; when the body cannot be made, text is freed and v is undefined.
void RValue_MakeStringOwned(RValue* v, char* text, size_t length);

// Releases the old counted payload of v and makes it a string with a copy of
// text. text may point into the string v held.
void RValue_AssignString(RValue* v, const char* text);

// Releases the old counted payload of v and makes it a string with a new body
// that shares the given body's text (used to hand out constant texts).
void RValue_AssignStringBody(RValue* v, const RValueString* body);

// A string value with a new body whose text of length bytes (plus the NUL,
// already written) the caller fills in: the text lies in the body's block
// when it is short. v must hold nothing. Null (v undefined) when no memory is
// left; the allocator has reported it.
char* RValue_MakeStringSpace(RValue* v, size_t length);

// A memory-manager copy of a C text; null stays null.
char* String_Duplicate(const char* text);

