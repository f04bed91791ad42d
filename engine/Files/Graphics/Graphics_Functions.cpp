#include "engine/Files/Graphics/Graphics_Functions.h"

void Function_GPU_Register()
{
    // The group's built-ins join here as they are written.
}

void Function_VertexBuffer_Register()
{
    // The group's built-ins join here as they are written.
}

void Function_VertexFormat_Register()
{
    // The group's built-ins join here as they are written.
}
