#pragma once
// Registrar of the compiler-support built-ins ("@@new@@", "@@throw@@", ...).
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the compiler-support built-ins (run from Function_Platform_Register).
void Function_Compiler_Register();
