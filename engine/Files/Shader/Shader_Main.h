#pragma once
// Shader assets: the shader table read from "SHDR" (Shader_Blob.h), and the
// current shader: the pending one scripts and engine code choose and the
// applied one the draw batch uses, with the built-in uniforms the engine
// fills in on every change. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Run/Form.h"

// The built-in names a shader may declare, in handle order.
enum ShaderBuiltin : int32_t {
    ShaderBuiltin_BaseTexture, // a sampler: its texture unit
    ShaderBuiltin_Matrices,
    ShaderBuiltin_LightsDirection,
    ShaderBuiltin_LightsPosRange,
    ShaderBuiltin_LightsColour,
    ShaderBuiltin_AmbientColour,
    ShaderBuiltin_LightingEnabled,
    ShaderBuiltin_VSFogEnabled,
    ShaderBuiltin_PSFogEnabled,
    ShaderBuiltin_FogStart,
    ShaderBuiltin_RcpFogRange,
    ShaderBuiltin_FogColour,
    ShaderBuiltin_AlphaTestEnabled,
    ShaderBuiltin_AlphaRefValue,
    ShaderBuiltin_Count
};

struct ShaderRecord {
    int32_t index;
    const char* name;
    int32_t kind;
    const uint8_t* kept[6];
    const uint8_t* vertexBlob; // inside the game data; null when absent
    const uint8_t* pixelBlob;
    uint32_t vertexBlobSize; // bytes from the blob to the end of the game data
    uint32_t pixelBlobSize;
    const uint8_t* keptPairs[4];
    uint32_t keptLengths[4];
    char* errorText; // owned; null while the shader is usable
    uint8_t failingStage; // 0 vertex, 1 pixel
    int32_t attributeCount;
    const char** attributes; // owned array of texts in the game data
    int32_t deviceShader;    // -1 none
    int32_t builtins[ShaderBuiltin_Count];
};

bool Shader_LoadChunk(const FormChunk& chunk, std::string* error);
void Shader_RegisterReader();
// Names the table in the asset registry (the chunk reader does).
void Shader_RegisterAssetTable();
ShaderRecord* Shader_Get(int32_t index);
bool Shader_Exists(int32_t index);
int32_t Shader_FindByName(const char* name);
// "<undefined>" outside the table or for an empty slot.
const char* Shader_GetName(int32_t index);
void Shader_ListAll(std::vector<int32_t>* out);
int32_t Shader_Count();
// Makes the device shader and looks up the built-in names.
bool Shader_Prepare(ShaderRecord* record);
bool Shader_CreateDeviceShader(ShaderRecord* record);
// Frees every record (a new game data, tests).
void Shader_FreeAll();

// ---- the current shader -------------------------------------------------------------------

void Shader_SetPending(ShaderRecord* record);
ShaderRecord* Shader_GetPending();
bool Shader_IsDirty();
// Makes the pending shader the applied one and uploads the built-in uniforms.
void Shader_ApplyCurrent();
// A shader that could not be built raises its error text when applied.
void Shader_RaiseCompileError(ShaderRecord* record);
