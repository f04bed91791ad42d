// Tilemap lookups, the pixel-to-cell rule, the index check and creation.

#include "engine/Files/Room/Tilemap.h"

#include <cmath>
#include <strings.h>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Room/Layer_Copy.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTilemapTag = "Files/Room/Room_Layers";

// The code here combines it with a cell when the cell is tested and leaves stored cells alone, so
// a new mask affects every tilemap from the next collision query on.
uint32_t GlobalMask = Tilemap_DefaultMask;

} // namespace

uint32_t Tilemap_GetGlobalMask()
{
    return GlobalMask;
}

void Tilemap_SetGlobalMask(uint32_t mask)
{
    GlobalMask = mask;
}

CLayerTilemapElement* Tilemap_Find(CRoom* room, int32_t id, bool needLayer)
{
    CLayerElement* element = Layer_FindElement(room, id, nullptr);
    // The kind must be checked before the cast below, which does no check of its own.
    if (element == nullptr || element->m_Kind != LayerElement_Tilemap) return nullptr;
    if (needLayer && element->m_pLayer == nullptr) return nullptr;
    return static_cast<CLayerTilemapElement*>(element);
}

bool Tilemap_IndexFits(const CLayerTilemapElement* element, const CBackground* tileSet, uint32_t word)
{
    // Without a tile set there is no count to check against, so any word fits.
    if (tileSet == nullptr) return true;
    // Mirror, flip and rotate bits drop out before the comparison: with 64 tiles, index 63 fits in
    // any orientation and index 64 does not.
    const uint32_t index = word & element->m_TileMask & GlobalMask & Tile_IndexMask;
    return static_cast<int64_t>(index) < tileSet->tile_count;
}

CLayerTilemapElement* Tilemap_Create(CRoom* room, CLayer* layer, int32_t tileSet, float x, float y, int32_t width,
                                     int32_t height)
{
    // The product is taken in 64 bits, as 65536 x 65536 would overflow 32. The signs are tested
    // separately because two negative sizes multiply to a positive count: -2 x -3 gives 6.
    const int64_t cells = int64_t{width} * height;
    if (width < 0 || height < 0 || cells > Tilemap_MaxCells) return nullptr;
    uint32_t* block = nullptr;
    // A size of zero is valid and makes an element with no cell block, which the collision queries
    // treat as nothing to hit.
    if (cells > 0) {
        // The block is allocated before an element is taken from the pool, so a failure here
        // leaves nothing to undo.
        block = static_cast<uint32_t*>(
            MemoryManager_Alloc(sizeof(uint32_t) * static_cast<uint64_t>(cells), kTilemapTag, __LINE__, true));
        if (block == nullptr) return nullptr;
    }
    auto* element = static_cast<CLayerTilemapElement*>(LayerPool_TakeElement(LayerElement_Tilemap));
    element->m_TileSet = tileSet;
    element->m_X = x;
    element->m_Y = y;
    element->m_Width = width;
    element->m_Height = height;
    element->m_AnimationFrame = 0.0f;
    element->m_pCells = block;
    // The null test keeps the last argument false when there is neither a room nor a current room.
    Layer_AddElement(room, layer, element, room != nullptr && room == CurrentRoom);
    return element;
}

CLayerTilemapElement* Tilemap_OfLayer(CLayer* layer)
{
    if (layer == nullptr) return nullptr;
    if (layer->m_pName != nullptr) {
        for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            if (e->m_pName == nullptr || strcasecmp(e->m_pName, layer->m_pName) != 0) continue;
            if (e->m_Kind == LayerElement_Tilemap) return static_cast<CLayerTilemapElement*>(e);
            // The first element with the layer's name settles the name search, even when a later
            // namesake is a tilemap. With a sprite "Walls", then tilemaps "walls" and "b", on
            // layer "Walls", the search stops at the sprite and the backward scan below returns
            // "b".
            break;
        }
    }
    for (CLayerElement* e = layer->m_pLast; e != nullptr; e = e->m_pPrev) {
        if (e->m_Kind == LayerElement_Tilemap) return static_cast<CLayerTilemapElement*>(e);
    }
    return nullptr;
}
