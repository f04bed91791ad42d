#pragma once
// Tilemaps: layer elements whose cells are 32-bit tile words (tile index in
// bits 0-18, 0 empty; mirror, flip and rotate in bits 28-30; the other bits
// carried unchanged). A cell is used through its effective word: cell AND
// the element's tile mask AND the global tile mask. Main thread only.

#include <cstdint>

class CRoom;
class CBackground;
struct CLayer;
struct CLayerTilemapElement;

constexpr uint32_t Tile_IndexMask = 0x0007FFFF;
constexpr uint32_t Tile_FlagsMask = 0xFFF80000;
constexpr uint32_t Tile_Mirror = 0x10000000;
constexpr uint32_t Tile_Flip = 0x20000000;
constexpr uint32_t Tile_Rotate = 0x40000000;

// The process-wide tile mask, 0x7FFFFFFF until a script changes it; the
// first layer build of the process sets it once.
uint32_t Tilemap_GetGlobalMask();
void Tilemap_SetGlobalMask(uint32_t mask);

// The tilemap element with that id in the room: only an element whose kind
// word is exactly the tilemap kind (one queued for destruction is not
// found); with needLayer one that belongs to no layer is not found either.
CLayerTilemapElement* Tilemap_Find(CRoom* room, int32_t id, bool needLayer);

// Whether a word may be stored: its masked index lies inside the tile set.
bool Tilemap_IndexFits(const CLayerTilemapElement* element, const CBackground* tileSet, uint32_t word);

// A new empty tilemap of width x height cells on the layer; null (nothing
// made) when the size is negative or too large to allocate.
CLayerTilemapElement* Tilemap_Create(CRoom* room, CLayer* layer, int32_t tileSet, float x, float y, int32_t width,
                                     int32_t height);

// The tilemap a layer is known by: the first element named like the layer
// when it is a tilemap, else the last tilemap of the layer; null when none.
CLayerTilemapElement* Tilemap_OfLayer(CLayer* layer);
