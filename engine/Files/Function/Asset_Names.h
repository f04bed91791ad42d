#pragma once
// Names of assets for the text form of ref values.

#include <cstdint>

// The name of asset index of asset type 0-13 (as in the reference-type codes
// 0x1000000 + type), or "<undefined>" when no such asset exists.
const char* Asset_GetName(int32_t assetIndex, int32_t assetType);

// The index of the asset called name and its type (0-13) in *assetType,
// searched over the asset kinds in a fixed order; -1 when none has it.
int32_t Asset_FindByName(const char* name, int32_t* assetType);
