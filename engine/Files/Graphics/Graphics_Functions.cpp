/*
 * Gathers the renderer's built-in registrations into three calls; the GPU one also resets state,
 * setting the draw colour to white and clearing the matrix stack.
 */
#include "engine/Files/Graphics/Graphics_Functions.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Graphics/Gpu_Functions.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Lights.h"
#include "engine/Files/Graphics/Matrix_Functions.h"

void Function_GPU_Register()
{
    Matrix_RegisterBuiltins();
    Gpu_RegisterFlushBuiltins();
    // The current alpha byte is kept; only the low 24 bits become white.
    Draw_SetColour(0xFFFFFFFF);
    MatrixStack_RegisterBuiltins();
    Gpu_RegisterStateBuiltins();
    Lights_RegisterBuiltins();
    MatrixStack_Clear();
}

void Function_VertexBuffer_Register() { VertexBuffer_RegisterBuiltins(); }

void Function_VertexFormat_Register() { VertexFormat_RegisterBuiltins(); }
