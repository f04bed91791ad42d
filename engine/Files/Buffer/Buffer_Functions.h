#pragma once
// Registrar of the buffer built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the buffer built-ins (first part of the "Buffers.." group).
void Function_Buffer_Register();
