#pragma once
// The sprite, texture and tile-set query built-ins and the vector sprite
// cache settings, found by script name for the graphics group's list (the
// tile-set pair for the layer group's). Main thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"

struct RValue;
struct TexturePageEntry;

// The function of one of these built-ins, null for a name that is none.
TRoutine Sprite_FindBuiltin(const char* name);

// The 8 reals scripts get for a page entry: its UVs on the page (left, top,
// right, bottom), its offsets in pixels and its cropped share of the
// untrimmed image; [0, 0, 1, 1, 0, 0, 1, 1] without an entry or texture.
void Sprite_UVArray(RValue* result, const TexturePageEntry* entry);

// The texture id a script value names: an entry the engine handed out
// gives its texture, anything else is read as a texture id.
int32_t Texture_IndexFromValue(int64_t value);
