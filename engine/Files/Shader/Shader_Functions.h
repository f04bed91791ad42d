#pragma once
// The shader built-ins: choosing the current shader, finding and setting
// uniforms and samplers, binding textures to sampler stages and a texture's
// texel size; and the entries compiled game code calls with plain
// arguments. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"

struct RValue;

// Registers the shader built-ins (first part of the "Shaders.." group).
void Function_Shader_Register();

// As shader_set (a table index; -1 for none), shader_reset and
// shader_current (the pending shader's index, -1 for none).
void Shader_Set(int32_t index);
void Shader_Reset();
int32_t Shader_Current();
// As shader_set_uniform_f and shader_set_uniform_i: the handle, then the values.
void Shader_SetUniformF(int32_t argc, const RValue* args);
void Shader_SetUniformI(int32_t argc, const RValue* args);
// What those two do once their arguments are read: a handle and 0-4
// values (the rest of the four ignored), the values taken as the integer
// setter truncates them when integers is set.
void Shader_SetUniformReals(int32_t handle, int32_t n, const double values[4], bool integers);
// The routine the built-in of that name is registered with, for
// shader_set, shader_reset, shader_set_uniform_f and shader_set_uniform_i;
// null for any other name.
TRoutine Shader_FindBuiltin(const char* name);
