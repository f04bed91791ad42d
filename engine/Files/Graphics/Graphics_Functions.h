#pragma once
// Registrars of the renderer's built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "3D.." group: matrices and GPU state.
void Function_GPU_Register();
// Registers vertex buffers (second part of the "Buffers.." group).
void Function_VertexBuffer_Register();
// Registers vertex formats (second part of the "Shaders.." group).
void Function_VertexFormat_Register();
