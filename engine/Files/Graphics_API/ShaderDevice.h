#pragma once
// Device shaders: the programs made from shader blobs (Shader_Blob.h) with
// their reflection, the CPU shadows of their constant buffers (uniform
// values written there reach the device at the next draw, one upload per
// dirty buffer), their samplers, vertex input signature and a cache of
// input layouts per vertex format. The table only grows; its objects are
// released and made again around a device reset, the shadows survive it.
// Main thread only.

#include <cstdint>

struct ShaderRecord;

// A device shader from two blobs (each with the bytes that may be read from
// it); its index, -1 when the vertex shader does not compile, -2 when the
// pixel shader does not compile or the two do not link (the compiler's text
// goes to the debug output).
int32_t GR_Shader_Create(const uint8_t* vertexBlob, uint32_t vertexSize, const uint8_t* pixelBlob,
                         uint32_t pixelSize, const char* name);
// A uniform handle (its position in the shader's list; a name may also be
// found with a leading "_"), -1 when none.
int32_t GR_Shader_FindUniform(const ShaderRecord* record, const char* name);
// The texture unit of a sampler (also found as "sampler__" + name), -1 none.
int32_t GR_Shader_FindSampler(const ShaderRecord* record, const char* name);

// Setters on the applied shader's uniforms; false, writing nothing, for a
// bad handle or without an applied shader.
bool GR_Shader_SetUniformF(int32_t handle, int32_t n, const double values[4]);
bool GR_Shader_SetUniformI(int32_t handle, int32_t n, const double values[4]);
bool GR_Shader_SetUniformFArray(int32_t handle, int32_t n, const float* values);
bool GR_Shader_SetUniformIArray(int32_t handle, int32_t n, const int32_t* values);
bool GR_Shader_SetUniformMatrix(int32_t handle, int32_t n, const float* matrices);

// Variants of the applied shader: its sources compiled with the given names
// (separated by spaces) defined, compiled the first time they are asked for
// and drawn with until another is selected or a shader is applied (null or
// "" selects the sources as written). A variant that does not compile leaves
// the general program drawing. AllowVariants(false) draws every shader as
// written, for comparing the forms.
void GR_Shader_SelectVariant(const char* definitions);
void GR_Shader_ClearVariant(ShaderRecord* shader);
void GR_Shader_AllowVariants(bool allowed);

// What a device shader holds, for tests and the shader built-ins.
struct ShaderUniformInfo {
    const char* name;
    int32_t buffer;
    uint32_t offset, size, type, columns, rows, elements;
};
int32_t GR_Shader_UniformCount(int32_t device);
bool GR_Shader_GetUniformInfo(int32_t device, int32_t handle, ShaderUniformInfo* out);
// The CPU shadow of a uniform's bytes (null for a bad handle).
const uint8_t* GR_Shader_UniformData(int32_t device, int32_t handle);
// Byte size of constant buffer i of a device shader, -1 for none.
int32_t GR_Shader_BufferSize(int32_t device, int32_t buffer);
// Input layouts made so far for a device shader (failed ones included).
int32_t GR_Shader_LayoutCacheSize(int32_t device);
// Forgets every device shader (a new game data, tests).
void GR_Shader_FreeAll();
