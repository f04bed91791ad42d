#pragma once
// Nine-slice settings of a bitmap sprite: four borders split each frame
// into a 3 x 3 grid whose corners keep their pixel size while the edges and
// the centre fill any target size, stretched or tiled. The object is also
// the script struct "NineSlice" (prototype "NineSlicePrototype") with the
// properties left, top, right, bottom, enabled and tilemode, and it draws
// frames (stretch-only directly, tiled through a cache of triangles that is
// rebuilt only when the size, frame, sprite or settings change).
// Main thread only; the collector may free an unreachable object.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectBase.h"

class CSprite;

constexpr int32_t NineSlice_ObjectKind = 20;

// Tile modes.
constexpr int32_t NineSlice_Stretch = 0;
constexpr int32_t NineSlice_Repeat = 1;
constexpr int32_t NineSlice_Mirror = 2;
constexpr int32_t NineSlice_Once = 3;
constexpr int32_t NineSlice_Hollow = 4;
// Tile mode indices: the left, top, right and bottom edges, the centre.
constexpr int32_t NineSlice_Parts = 5;

struct NineSliceCache {
    bool dirty = true;
    float width = 0, height = 0; // the signed target size it was built for
    int32_t spriteIndex = -1;
    int32_t frame = -1;
    float pivotX = 0, pivotY = 0;
    int32_t capacity = 0, count = 0;
    float* positions = nullptr; // x, y pairs
    float* uvs = nullptr;       // u, v pairs
};

class CNineSliceData final : public ZQObjectBase {
public:
    CNineSliceData();
    ~CNineSliceData() override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    // Draws frame of sprite so that it covers the target size (a negative
    // size mirrors along its axis), turned by angle degrees about the pivot:
    // the sprite's origin scaled to the target, or the top-left corner when
    // ignoreOrigin is set. Nothing for a sprite that is not a bitmap sprite,
    // has no frames, or whose frame's texture is not available.
    void Draw(float x, float y, float width, float height, float angle, uint32_t colour, float alpha, int32_t frame,
              CSprite* sprite, bool ignoreOrigin);

    // Appends one vertex to the cache, doubling both arrays from 1 when full.
    void AppendVertex(float x, float y, float u, float v);
    void MarkDirty() { cache.dirty = true; }

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool enabled = false;
    int32_t tileModes[NineSlice_Parts] = {};
    NineSliceCache cache;

private:
    void BuildCache(float width, float height, int32_t frame, CSprite* sprite);
    void DrawCached(float x, float y, float angle, uint32_t colour, float alpha, CSprite* sprite, bool ignoreOrigin);
};

// The object a script value's self names, or null when it is no nine-slice struct.
CNineSliceData* NineSlice_FromObject(ZQObjectBase* object);

// Property access as scripts reach it; index -1 for a plain access. Misuse
// raises the runtime errors of the properties.
void NineSlice_GetProperty(CNineSliceData* data, const char* name, int32_t index, RValue* result);
void NineSlice_SetProperty(CNineSliceData* data, const char* name, int32_t index, const RValue* value);
