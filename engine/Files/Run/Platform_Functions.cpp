#include "engine/Files/Run/Platform_Functions.h"

#include "engine/Files/Code/Compiler_Functions.h"

void Function_Platform_Register()
{
    // The group's own built-ins join here as they are written.
    Function_Compiler_Register();
}

void Function_PlatformStubs_Register()
{
    // The group's built-ins join here as they are written.
}
