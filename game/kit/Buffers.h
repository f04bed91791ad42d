#pragma once
// Buffer reads from game code that reads a buffer value by value (a text
// byte by byte): what buffer_read gives, without a built-in call for every
// value.
//
//   const int64_t b = read_buffer(buffer, buffer_u8).Int64();    buffer_read(buffer, buffer_u8)
//   const int64_t b = read_byte(buffer);                         the same, a byte at a time
//
// A handle that names no live buffer, a plain number as handle, or a read
// the buffer refuses goes through the built-in itself, so its errors and
// results are the built-in's, word for word.

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// The next value of the given buffer type, as buffer_read(buffer, type).
Value read_buffer(const Value& buffer, int32_t type);
// The next u8 as an integer, as read_buffer(buffer, buffer_u8).Int64().
int64_t read_byte(const Value& buffer);

} // namespace kit
