#pragma once
// Names of assets, over the registry's tables (Asset_Registry.h).

#include <cstdint>

// The name of asset index of asset type 0-13 (as in the reference-type codes
// 0x1000000 + type), or "<undefined>" when no such asset exists. Never null.
const char* Asset_GetName(int32_t assetIndex, int32_t assetType);

// The index of the asset called name and its type (0-13) in *assetType,
// searched over the asset kinds in a fixed order: object, sprite, sound, tile
// set, path, font, timeline, script, built-in function (found as a script,
// names starting "@@" left out), room, shader, sequence, animation curve,
// particle system. -1 (and type -1) when none has it.
int32_t Asset_FindByName(const char* name, int32_t* assetType);
