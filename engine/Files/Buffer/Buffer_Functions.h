#pragma once
// Registrar of the buffer built-ins: registers the 45 buffer_* built-ins by
// name with Function_Add, in their fixed order; Function_RegisterAll runs it
// in the "Buffers.." step.

void Buffer_RegisterBuiltins();
