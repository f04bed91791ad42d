#pragma once
// Buffer reads from game code that reads a buffer value by value (a text
// byte by byte): what buffer_read, buffer_tell, buffer_seek and buffer_poke
// give and do, without a built-in call for every value.
//
//   const int64_t b = read_buffer(buffer, buffer_u8).Int64();    buffer_read(buffer, buffer_u8)
//   const int64_t b = read_byte(buffer);                         the same, a byte at a time
//   const Value at = tell_buffer(buffer);                        buffer_tell(buffer)
//   seek_buffer(buffer, buffer_seek_start, 0);                   buffer_seek(buffer, buffer_seek_start, 0)
//   poke_buffer(buffer, at - 1, buffer_u8, 0);                   buffer_poke(buffer, at - 1, buffer_u8, 0)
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
// The position, as buffer_tell(buffer).
Value tell_buffer(const Value& buffer);
// The position moved, as buffer_seek(buffer, base, offset), and what that gives.
Value seek_buffer(const Value& buffer, int32_t base, const Value& offset);
// The value written at offset without moving the position, as
// buffer_poke(buffer, offset, type, value).
void poke_buffer(const Value& buffer, const Value& offset, int32_t type, const Value& value);

} // namespace kit
