#pragma once
// Registrar of the buffer built-ins: registers the 45 buffer_* built-ins by
// name with Function_Add, in their fixed order; Function_RegisterAll runs it
// in the "Buffers.." step.

#include <cstdint>

void Buffer_RegisterBuiltins();

struct RValue;

// buffer_read for native game code that reads a buffer value by value: only
// the case where the built-in succeeds without a word, handle being a
// buffer handle (a buffer ref) of a live buffer and the read inside it.
// result (a value the caller holds) becomes what the built-in gives; true.
// Anything else gives false with the buffer's position where the built-in
// would start, and the caller goes through the built-in, which reports as it
// always does.
bool Buffer_HandleRead(const RValue& handle, int32_t type, RValue* result);
// The next u8 of the live buffer a buffer handle names, for a text read a
// byte at a time: only where the read is a plain step (a byte before the
// last, no alignment, a buffer of the typed kinds); *byte becomes it and the
// position moves past it, as buffer_read(buffer, buffer_u8) reads it. False
// with nothing changed otherwise.
bool Buffer_HandleReadByte(const RValue& handle, int64_t* byte);
