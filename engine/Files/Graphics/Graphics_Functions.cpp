#include "engine/Files/Graphics/Graphics_Functions.h"

#include "engine/Files/Graphics/Graphics_Lights.h"

void Function_GPU_Register()
{
    // The group's other built-ins join around the lights as they are written.
    Lights_RegisterBuiltins();
}

void Function_VertexBuffer_Register()
{
    // The group's built-ins join here as they are written.
}

void Function_VertexFormat_Register()
{
    // The group's built-ins join here as they are written.
}
