#pragma once
// What the device layer calls of the renderer's later parts, in their least
// form until their owners build them in place:
// - script shaders: the applied shader is Shader/Shader_Main.h's, its device
//   side Graphics_API/ShaderDevice.h's;
// - script vertex formats: Buffer/VertexFormat.h.
// The texture table itself is Graphics_Texture.h. Main thread only.

#include <cstdint>

// Texture groups are Graphics_TextureGroup.h, surfaces Graphics_Surface.h.
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"

struct NativeTexture;
struct HostGfxLayout;
struct HostGfxProgram;

// ---- script shaders ------------------------------------------------------------------

struct ShaderRecord;
// The applied script shader; null when the built-in shaders draw.
ShaderRecord* GR_Shader_GetApplied();
// The stage the batch binds its texture at: the applied shader's base
// texture sampler, 0 without a shader, -1 for none.
int32_t GR_Shader_BaseTextureStage();
// Device shader of the applied shader, its constant buffers and its input
// layout for a vertex format; null when it has none.
HostGfxProgram* GR_Shader_Program(ShaderRecord* shader);
void GR_Shader_FlushConstantBuffers(ShaderRecord* shader);
HostGfxLayout* GR_Shader_GetInputLayout(ShaderRecord* shader, uint32_t formatId);
// Gives the five renderer matrices to the shader's matrix uniform.
void GR_Shader_SetUniformMatrix(ShaderRecord* shader, int32_t count, const float* matrices);
// Applies a shader (null: none); what the clear and the frame copy use to
// draw with the built-in shaders and go back.
void GR_Shader_Apply(ShaderRecord* shader);
// Device objects of every shader released / made again (device loss).
void GR_Shader_ReleaseAll();
void GR_Shader_RestoreAll();

// ---- script vertex formats ----------------------------------------------------------

struct VertexFormat;
// The format with that id, null when there is none.
VertexFormat* VertexFormat_Find(uint32_t id);
uint32_t VertexFormat_Stride(const VertexFormat* format);
// OR of 1 << usage over the format's elements.
uint32_t VertexFormat_UsageMask(const VertexFormat* format);
// An input layout of the format for the built-in shader pair of its kind
// (usage 6, 22, 30 unlit, 30 lit); null when none can be made.
HostGfxLayout* GR_InputLayout_Find(const VertexFormat* format, int32_t kind);
