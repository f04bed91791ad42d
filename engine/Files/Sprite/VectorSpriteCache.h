#pragma once
// The settings and accounting of the cache of rendered vector sprites. The
// cache's entries come with vector sprite rendering; until then it holds
// none, so bytes in use stay 0 and no entry has an age.

#include <cstdint>

struct VectorSpriteCacheSettings {
    int64_t limit = 33554432;    // bytes
    float pruneFraction = 0.01f; // share of entries a prune removes
    int32_t pruneAge = 1800;     // frames unused before an entry may go
    int64_t used = 0;            // bytes in use
    int64_t maxUsed = 0;         // peak of bytes in use
};

VectorSpriteCacheSettings& VectorSpriteCache_Settings();
// A larger limit is taken at once; a smaller one (negative as 0) first
// evicts entries until the bytes in use fit. The peak restarts unless the
// limit stays the same.
void VectorSpriteCache_SetLimit(int64_t bytes);
// Frames since the least recently used entry was used; -1 when empty.
int64_t VectorSpriteCache_GetOldestEntryAge();
// Back to the start-up settings (a new game, tests).
void VectorSpriteCache_Reset();
