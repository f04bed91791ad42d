#include "engine/Files/Function/Asset_Names.h"

#include "engine/Files/Sound/Audio_Data.h"

namespace {

// Asset types as in the reference-type codes 0x1000000 + type.
constexpr int32_t kAssetSound = 2;

} // namespace

// The asset tables are filled by the game-data readers of their subsystems;
// the kinds whose readers do not exist yet name no asset.
const char* Asset_GetName(int32_t assetIndex, int32_t assetType)
{
    if (assetType == kAssetSound) {
        if (const char* name = Sound_AssetName(assetIndex); name != nullptr) return name;
    }
    return "<undefined>";
}

int32_t Asset_FindByName(const char* name, int32_t* assetType)
{
    if (assetType != nullptr) *assetType = -1;
    const int32_t sound = Sound_FindAsset(name);
    if (sound >= 0) {
        if (assetType != nullptr) *assetType = kAssetSound;
        return sound;
    }
    return -1;
}
