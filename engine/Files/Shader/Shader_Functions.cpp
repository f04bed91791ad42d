#include "engine/Files/Shader/Shader_Functions.h"

void Function_Shader_Register()
{
    // The group's built-ins join here as they are written.
}
