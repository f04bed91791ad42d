#pragma once
// The surface built-ins: create, resize and free surfaces, ask their size,
// format and textures, make them drawing targets, read pixels back, save
// them as PNG images and copy between them. Found by script name for the
// graphics group's registration list. Main thread only.

#include "engine/Files/Code/Registry/Code_Function.h"

// The function of a surface built-in, null for a name that is none.
TRoutine Surface_FindBuiltin(const char* name);
