#pragma once
// The 42 tilemap, tile-word and tile-drawing built-ins, registered by the
// layer group under their names.

#include "engine/Files/Code/Registry/Code_Function.h"

// The routine of one of them, null for any other name.
TRoutine Tilemap_BuiltinRoutine(const char* name);
