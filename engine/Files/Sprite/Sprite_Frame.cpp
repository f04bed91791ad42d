#include "engine/Files/Sprite/Sprite_Frame.h"

// VectorSprite_PruneCache lives with the cache (VectorSpriteCache.cpp).
void Sprite_Shutdown() {}
