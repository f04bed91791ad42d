#include "engine/Files/Graphics/Graphics_Functions.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Graphics/Graphics_Lights.h"

void Function_GPU_Register()
{
    // The group's other built-ins join around the lights as they are written.
    Lights_RegisterBuiltins();
}

void Function_VertexBuffer_Register() { VertexBuffer_RegisterBuiltins(); }

void Function_VertexFormat_Register() { VertexFormat_RegisterBuiltins(); }
