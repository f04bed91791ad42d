#pragma once
// The layer group's built-in families other than the tilemaps, each by name:
// the layer built-ins, element moves and instances on layers, and the
// background, sprite, tile, text, particle-system and sequence elements.
// Each lookup gives null for a name outside its family.

#include "engine/Files/Code/Registry/Code_Function.h"

TRoutine Layer_BuiltinRoutine(const char* name);
TRoutine LayerMove_BuiltinRoutine(const char* name);
TRoutine LayerBackground_BuiltinRoutine(const char* name);
TRoutine LayerSprite_BuiltinRoutine(const char* name);
TRoutine LayerTile_BuiltinRoutine(const char* name);
TRoutine LayerText_BuiltinRoutine(const char* name);
TRoutine LayerParticle_BuiltinRoutine(const char* name);
TRoutine LayerSequence_BuiltinRoutine(const char* name);
