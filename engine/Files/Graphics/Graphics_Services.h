#pragma once
// What the device layer calls of the renderer's later parts, in their least
// form until their owners build them in place:
// - the texture table (Graphics/Graphics_Texture.cpp): slots that hold a
//   native texture made from pixels;
// - surfaces (Graphics/Graphics_Surface.cpp): none exist yet;
// - script shaders (Shader/Shader_Device.cpp): none is ever applied, so the
//   batch binds its texture at stage 0 and draws with the built-in shaders;
// - script vertex formats (Buffer/Buffer_Vertex.cpp): none exist yet.
// Main thread only.

#include <cstdint>

struct NativeTexture;
struct HostGfxLayout;
struct HostGfxProgram;

// ---- the texture table ------------------------------------------------------------

struct TextureSlot {
    NativeTexture* native;
    int16_t width, height;
    float invWidth, invHeight;
    int16_t nativeWidth, nativeHeight;
    uint32_t mipLevels;
    int32_t pageIndex;
    uint32_t groupPosition;
    int32_t group;
    uint32_t loadError;
    uint8_t inUse;
    uint8_t borrowed;
    uint8_t internalGroup;
};

// A new slot with a native texture made from the raw pixels; the texture id.
int32_t GR_Texture_CreateFromPixels(int32_t width, int32_t height, const void* pixels, uint32_t byteCount,
                                    uint32_t format, uint32_t creationFlags);
// The in-use slot, else null.
TextureSlot* GR_Texture_Get(int32_t id);
// The slot to draw with; null when nothing can be drawn.
TextureSlot* GR_Texture_Acquire(int32_t id, bool acceptUnloaded, bool force, bool noQueue, bool throughGroup);
// Destroys the slot's native texture (not a borrowed one) and releases a
// slot made at run time.
void GR_Texture_FreeNative(int32_t id);
// A native texture's device objects were made or released.
void GR_Texture_NativeChanged(int32_t id);
// Frees every slot record without touching native textures (graphics start-up).
void GR_Texture_ResetTable();

// ---- surfaces -----------------------------------------------------------------------

void GR_Surface_FreeAll();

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
