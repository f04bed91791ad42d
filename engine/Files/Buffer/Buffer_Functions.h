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
