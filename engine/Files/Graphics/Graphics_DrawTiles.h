#pragma once
// What tile drawing asks of the draw pass: one tile of a tile set, or every
// cell of a tilemap. The draw pass is not built yet, so both draw nothing.
// Main thread only.

#include <cstdint>

class CBackground;
struct CLayer;
struct CLayerTilemapElement;

// One tile with its top-left at (x, y); the frame is taken modulo the tile
// set's frames per tile.
void DrawPass_DrawTileElement(const CBackground* tileSet, uint32_t word, int32_t frame, float x, float y, float depth);
// Every cell, cell (0, 0) at (x, y) plus the layer's offsets when a layer is given.
void DrawPass_DrawTilemapElement(const CLayer* layer, const CLayerTilemapElement* element, float x, float y,
                                 float depth);
