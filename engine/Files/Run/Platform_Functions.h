#pragma once
// Registrars of the platform built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers this platform's built-ins; also registers the compiler-support
// built-ins (Function_Compiler_Register) and qvl_release_mode.
void Function_Platform_Register();
// Registers the built-ins of other platforms, bound to stubs.
void Function_PlatformStubs_Register();
