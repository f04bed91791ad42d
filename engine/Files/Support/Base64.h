#pragma once
// Base64 text encoding with the standard alphabet and '=' padding.

#include <cstdint>

// Encodes len bytes into out as a NUL-terminated text of 4 * ceil(len / 3)
// characters. When that text is longer than size, reports a runtime error
// (which normally throws); if the report returns, out holds an empty text when
// size allows one. Nothing is ever written at or beyond out + size; a text of
// exactly size characters is written without its terminator. A negative len
// or null bytes encode as the empty text.
void Base64_Encode(const void* bytes, int32_t len, char* out, int64_t size);

// Number of bytes a well-formed base64 text (padded or not) decodes to, read
// from the text's length and its last group. Empty or null text gives 0.
int Base64_DecodedLength(const char* text);

// Decodes text into out until the first '=', the first character outside the
// alphabet (whitespace and line breaks included) or the end of the text. At
// most size bytes are written; with terminate set, at most size - 1 data bytes
// followed by a NUL byte.
void Base64_Decode(const char* text, uint64_t size, uint8_t* out, bool terminate);
