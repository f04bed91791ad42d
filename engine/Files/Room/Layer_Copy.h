#pragma once
// Copying, freeing and restoring a room's layers, and resizing a tilemap's
// cells. Main thread only.

#include <cstdint>

class CRoom;
class IBuffer;
struct CLayer;
struct CLayerTilemapElement;

// Frees every kind-1 layer of the room (its elements removed); layers of the
// UI kinds go to the pending list with their elements. The indexes are emptied.
void Layers_FreeAll(CRoom* room);
// Replaces the destination's layers by copies of the source's, keeping ids.
void Layers_CopyFrom(CRoom* destination, CRoom* source);
// Reads one saved layer (a room may be null); false when the buffer ends
// early or a count is impossible, with nothing added to the room.
bool Layer_ReadFromBuffer(CRoom* room, IBuffer* buffer);
// Writes one layer for a saved game: its values, then its backgrounds,
// tilemaps, sprites and tiles in list order (other elements are not saved).
bool Layer_WriteState(const CLayer* layer, IBuffer* buffer);
// Moves past one saved layer, checking it as Layer_ReadFromBuffer would.
bool Layer_SkipSaved(IBuffer* buffer);
// Gives the tilemap width x height cells (each at least 1), keeping the
// overlapping top-left cells; false when the size cannot be allocated.
bool Layer_ResizeTilemap(CLayerTilemapElement* element, int32_t width, int32_t height);

// Largest cell count a tilemap may have (the cells must fit in memory).
constexpr int64_t Tilemap_MaxCells = int64_t{1} << 26;
