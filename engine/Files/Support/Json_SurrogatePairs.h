#pragma once
// JSON text whose \u escapes of characters above U+FFFF (surrogate pairs)
// are written out as the characters' UTF-8 bytes before json-c reads it:
// Debian's json-c 0.16 turns one such pair in 32 (high halves D836, D837,
// D876, D877, ...) into U+FFFD, which would change saves and replies that
// hold those characters.

#include <cstdint>
#include <string>

// The code unit of a "\uXXXX" escape at p (its backslash), or -1. Stops
// at the first character that does not fit, so it never reads past the
// text's end.
int32_t Json_EscapedUnit(const char* p);

// True, with *out the rewritten text, when text holds a pair escape inside
// a string; false, out untouched, when there is nothing to rewrite. Strings
// and comments are found as json-c finds them (both quote characters, /* */
// and // comments); lone surrogates and every other escape stay as they are
// written, so json-c reads or refuses the rest as it would the original.
bool Json_ExpandSurrogatePairs(const char* text, std::string* out);
