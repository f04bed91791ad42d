#pragma once
// Sprites that a run-time texture group's style defines: the style's
// "sprites" member maps sprite names to definitions whose frames are
// rectangles on the group's textures, with box, origin, speed, nine-slice
// settings, collision masks and frame timing. Bad values and unknown keys
// are reported and skipped; nothing here aborts. Main thread only.

#include <cstdint>

struct RValue;
struct TextureGroup;

// Looks the definition keys up as variable slots; texturegroup_add calls it
// before it reads a style.
void TextureGroup_ResolveDefinitionKeys();
// Adds every sprite the style defines and records their indices in the
// group. False only when the style has a key other than "sprites"; the
// sprites it defines are added all the same.
bool TextureGroup_ReadSpriteDefinitions(TextureGroup* group, const RValue* style);
// The sprite index made from one definition struct.
int32_t TextureGroup_AddSpriteDefinition(TextureGroup* group, const char* name, const RValue* definition);
// The last message a definition produced ("" when none since the start).
const char* TextureGroup_LastDefinitionError();
