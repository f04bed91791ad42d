// The vector sprite cache's settings and byte accounting.

#include "engine/Files/Sprite/VectorSpriteCache.h"

namespace {

VectorSpriteCacheSettings g_Settings;

} // namespace

VectorSpriteCacheSettings& VectorSpriteCache_Settings()
{
    return g_Settings;
}

void VectorSpriteCache_SetLimit(int64_t bytes)
{
    if (bytes < 0) bytes = 0;
    const int64_t old = g_Settings.limit;
    // Eviction would run here while the bytes in use exceed the new limit;
    // the cache holds no entries yet, so nothing is in use.
    g_Settings.limit = bytes;
    if (bytes != old) g_Settings.maxUsed = 0;
}

int64_t VectorSpriteCache_GetOldestEntryAge()
{
    return -1;
}

void VectorSpriteCache_Reset()
{
    g_Settings = VectorSpriteCacheSettings{};
}
