#pragma once
// UTF-8 text helpers of the general built-ins that other code reuses.

#include <cstdint>

// The last position in a NUL-terminated UTF-8 text whose code point is a or
// b, or null when there is none (or text is null). Multi-byte sequences are
// decoded whole, so a continuation byte never matches on its own; an
// ill-formed byte counts as U+FFFD.
const char* UTF8_FindLast(const char* text, uint32_t a, uint32_t b);
