#pragma once
// The colour built-ins of the graphics group that take a packed colour
// apart: its red, green and blue bytes and its hue, saturation and value on
// a 0-255 scale, each under its colour_ and color_ name. Main thread only.

#include "engine/Files/Code/Registry/Code_Function.h"

// The function of one of these built-ins, null for a name that is none.
TRoutine Colour_FindBuiltin(const char* name);
