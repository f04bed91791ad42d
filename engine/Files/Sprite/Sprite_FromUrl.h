#pragma once
// Sprites loaded from a URL: the record that starts one.

#include <cstdint>

// The record that prepares a sprite to be filled from a URL; the completion
// routine of the sprite loader reads it and frees it with MemoryManager_Free.
struct SpriteFromUrlRecord {
    int32_t spriteIndex;
    int32_t imageCount;
    int32_t xOrigin;
    int32_t yOrigin;
    int32_t flags;
};
static_assert(sizeof(SpriteFromUrlRecord) == 20);

// Adds an empty sprite without a name, stores its index through outSprite
// (when given) and returns a new record of the arguments; null when the
// sprite could not be made (outSprite then receives -1).
SpriteFromUrlRecord* SpriteFromUrlCreate(int* outSprite, int xOrigin, int yOrigin, int imageCount, int flags);
