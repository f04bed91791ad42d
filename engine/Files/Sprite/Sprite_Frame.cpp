#include "engine/Files/Sprite/Sprite_Frame.h"

#include "engine/Files/Sprite/VectorSpriteCache.h"

// VectorSprite_PruneCache lives with the cache (VectorSpriteCache.cpp).

void Sprite_Shutdown()
{
    // The cached meshes' vertex buffers go while the device is still there.
    VectorSpriteCache_Reset();
}
