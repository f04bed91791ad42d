#pragma once
// The skeleton built-ins of the graphics group (skeleton_*, draw_skeleton*)
// over the skeleton glue (engine/Files/Animation/SkeletonInstance.h). Main
// thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"

// The function of one of these built-ins, null for a name that is none.
TRoutine Skeleton_FindBuiltin(const char* name);
// How many there are.
int32_t Skeleton_BuiltinCount();
