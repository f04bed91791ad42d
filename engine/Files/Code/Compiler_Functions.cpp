#include "engine/Files/Code/Compiler_Functions.h"

void Function_Compiler_Register()
{
    // The group's built-ins join here as they are written.
}
