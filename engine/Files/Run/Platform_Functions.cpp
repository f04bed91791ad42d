/*
 * Registers the platform built-ins by delegating to the window, compiler-support and release-mode
 * registrars, with window variables bound after the window functions.
 */
#include "engine/Files/Run/Platform_Functions.h"

#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Run/ReleaseMode.h"
#include "engine/Files/Window/Window_Functions.h"

void Function_Platform_Register()
{
    Function_Window_Register();
    Window_BindBuiltinVariables();
    Function_Compiler_Register();
    Function_ReleaseMode_Register();
}

void Function_PlatformStubs_Register()
{
    Function_WindowStubs_Register();
}
