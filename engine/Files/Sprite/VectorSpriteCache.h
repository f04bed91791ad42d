#pragma once
// The cache of rendered vector shapes: per shape and colour key, meshes
// (the whole shape's triangles on the device, colours baked in, shared
// corners stored once and drawn through indices) built at some fringe width,
// reused while the width stays within a factor of 1.25, in one list from
// least to most recently drawn. Memory is bounded by a limit in bytes (each
// mesh costs the bytes of its triangles' corners as separate vertices plus
// 72, whatever sharing saves on the device); meshes drawn in the
// last 3 frames are never evicted to make room, and a per-frame prune drops
// a share of those not drawn for the prune age. A shape freed while it has
// meshes leaves them detached in the list until they are evicted.
// Main thread only.

#include <cstdint>

struct VectorShapeSet;
struct NativeTexture;

struct VectorSpriteCacheSettings {
    int64_t limit = 33554432;    // bytes
    float pruneFraction = 0.01f; // share of the limit a prune may free per frame
    int32_t pruneAge = 1800;     // frames undrawn before a mesh may be pruned
    int64_t used = 0;            // bytes in use
    int64_t maxUsed = 0;         // peak of bytes in use
    int32_t meshCount = 0;
};

constexpr int64_t VectorSpriteCache_MeshOverhead = 72;
// Meshes drawn this recently are never evicted to make room.
constexpr int64_t VectorSpriteCache_RecentFrames = 3;

VectorSpriteCacheSettings& VectorSpriteCache_Settings();
// An equal limit keeps the peak, any other resets it. A lower one (negative
// as 0) first evicts the excess among meshes not drawn in the last 3 frames,
// then detaches the oldest meshes worth the rest from their shapes (never
// reused again, left for pruning).
void VectorSpriteCache_SetLimit(int64_t bytes);
// Frames since the least recently drawn mesh was drawn; -1 when empty.
int64_t VectorSpriteCache_GetOldestEntryAge();
// Every mesh freed and the settings back to their start (a new game, tests).
void VectorSpriteCache_Reset();
// Every mesh freed, the settings kept: the device is about to go (its
// recovery, shutdown), and the meshes are built again on their next draw.
void VectorSpriteCache_ReleaseAll();

// The colour key of a mesh: the vertex format and the colour transform.
struct VectorCacheKey {
    bool textured;
    int32_t multiply[4];
    int32_t add[4];
};

// Draws the shape through the cache: a mesh of this key whose fringe width
// is close enough is reused, else one is built (fringes included when width
// is not 0) once room is made. The triangles drawn, or -1 when no room
// could be made or the device refused the buffer (the caller then draws
// directly).
int32_t VectorSpriteCache_Draw(VectorShapeSet* shape, const float* matrix, float fringeWidth,
                               const VectorCacheKey& key, NativeTexture* texture, float u, float v);
// The shape is being freed: its meshes are detached and stay until evicted.
void VectorSpriteCache_DropShape(VectorShapeSet* shape);
// Meshes the shape holds under any key (tests, diagnostics).
int32_t VectorSpriteCache_ShapeMeshCount(const VectorShapeSet* shape);
int32_t VectorSpriteCache_ShapeEntryCount(const VectorShapeSet* shape);
