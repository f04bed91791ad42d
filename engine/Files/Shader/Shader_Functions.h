#pragma once
// Registrar of the shader built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the shader built-ins (first part of the "Shaders.." group).
void Function_Shader_Register();
