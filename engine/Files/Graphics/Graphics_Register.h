#pragma once
// The graphics built-in group ("Graphic.."): display, window, colour, 2D
// drawing, text, fonts, sprites, textures, surfaces, skeletons, the
// vector-sprite cache and debug views, 332 names in a fixed order.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"

// Registers the whole list, once, from Function_RegisterAll.
void Function_Graphics_Register();
// The length of the list.
int32_t Graphics_RegisteredNameCount();
// Whether a function is the stand-in of a family not built yet.
bool Graphics_IsPlaceholder(TRoutine function);
