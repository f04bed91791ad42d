// Script shaders on the device, in the least form the draw batch needs: no
// shader is ever applied, so the built-in shaders draw and the batch binds
// its texture at stage 0.

#include "engine/Files/Graphics/Graphics_Services.h"

ShaderRecord* GR_Shader_GetApplied() { return nullptr; }
int32_t GR_Shader_BaseTextureStage() { return 0; }
HostGfxProgram* GR_Shader_Program(ShaderRecord*) { return nullptr; }
void GR_Shader_FlushConstantBuffers(ShaderRecord*) {}
HostGfxLayout* GR_Shader_GetInputLayout(ShaderRecord*, uint32_t) { return nullptr; }
void GR_Shader_SetUniformMatrix(ShaderRecord*, int32_t, const float*) {}
void GR_Shader_Apply(ShaderRecord*) {}
void GR_Shader_ReleaseAll() {}
void GR_Shader_RestoreAll() {}
