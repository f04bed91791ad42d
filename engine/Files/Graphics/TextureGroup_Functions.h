#pragma once
// The texture-group built-ins of the graphics group that add and delete
// groups at run time (texturegroup_add, texturegroup_delete). Main thread only.

#include "engine/Files/Code/Registry/Code_Function.h"

// The function of one of these built-ins, null for a name that is none.
TRoutine TextureGroup_FindBuiltin(const char* name);
