#pragma once
// UTF-8 text helpers that the core, the text built-ins and other code share.
//
// Characters. Script texts are UTF-8 but nothing guarantees they are well
// formed, so every position count uses one rule that holds for any bytes: a
// character starts at each byte that is not a continuation byte (10xxxxxx),
// and at the first byte of a text, and runs up to the next start. For
// well-formed text these are exactly the code points. Counting, decoding and
// the position built-ins all follow it, so a buffer sized by UTF8_Length
// always holds what UTF8_DecodeChar produces.

#include <cstddef>
#include <cstdint>

constexpr uint32_t kUTF8_Replacement = 0xFFFD;

inline bool UTF8_IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The number of characters of a NUL-terminated text (0 for null).
size_t UTF8_Length(const char* text);
// The number of characters that start in the first length bytes.
size_t UTF8_LengthN(const char* text, size_t length);

// Decodes the character at *cursor and moves the cursor past all of its
// bytes. A well-formed sequence of 1 to 4 bytes gives its code point; any
// other character (stray continuation bytes, a truncated or overlong
// sequence, a surrogate, a value above U+10FFFF) gives U+FFFD. At the
// terminator it returns 0 and leaves the cursor where it is.
uint32_t UTF8_DecodeChar(const char** cursor);

// The byte offset reached by moving count characters forward from byte
// offset pos of a text of length bytes (at most length).
size_t UTF8_Advance(const char* text, size_t length, size_t pos, size_t count);

// Writes code points as UTF-8 at a cursor the caller has made room for.
struct UTF8Writer {
    char* cursor;

    // Appends 1 to 4 bytes and advances the cursor. A surrogate or a value
    // above U+10FFFF is written as U+FFFD, so no call writes more than 4
    // bytes.
    void PutChar(uint32_t codePoint);
};

// The last position in a NUL-terminated UTF-8 text whose code point is a or
// b, or null when there is none (or text is null). Multi-byte sequences are
// decoded whole, so a continuation byte never matches on its own; an
// ill-formed byte counts as U+FFFD.
const char* UTF8_FindLast(const char* text, uint32_t a, uint32_t b);
