#include "engine/Files/Function/Asset_Names.h"

// The asset tables are filled by the game-data readers of their subsystems;
// until they exist no index names an asset.
const char* Asset_GetName(int32_t, int32_t)
{
    return "<undefined>";
}

int32_t Asset_FindByName(const char*, int32_t* assetType)
{
    if (assetType != nullptr) *assetType = -1;
    return -1;
}
