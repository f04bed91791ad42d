#pragma once
// Tilemaps as collision targets: a shape meets a tilemap when it meets a
// cell whose effective word (cell AND the element's mask AND the global
// mask) has a tile index other than 0. Only the cells under the shape's box,
// clamped to the map, are visited, however large the shape or far off the
// map it lies.
//
// A cell is the closed rectangle of its tile. The shapes a query names
// (point, rectangle, ellipse, segment) meet a cell they touch; an instance's
// box must share some area with it in the default mode, and in the
// whole-pixel mode a pixel (its box ends on its last pixel, and so does the
// cell's). When the tilemap's collision sprite (its own, else the tile
// set's) collides through a mask and a precise test is asked, every cell
// that passes also asks the sprite's tile test with the tile's corners in
// the room and in the tile set's image. Main thread only.

#include <cstdint>

#include "engine/Files/Sprite/Sprite_Collision.h"

class CBackground;
class CInstance;
struct CLayerTilemapElement;

// The corners, clockwise from the top left, in the tile set's image of the
// tile a word shows at an animation frame: the image turned as the tile is
// drawn (mirror, then flip, then a quarter turn clockwise).
TileCorners Tilemap_TileSourceCorners(const CBackground* set, uint32_t word, float animationFrame);

bool Tilemap_CollisionPoint(const CLayerTilemapElement* map, float x, float y, bool precise);
bool Tilemap_CollisionRectangle(const CLayerTilemapElement* map, float x1, float y1, float x2, float y2,
                                bool precise);
bool Tilemap_CollisionEllipse(const CLayerTilemapElement* map, float x1, float y1, float x2, float y2, bool precise);
bool Tilemap_CollisionLine(const CLayerTilemapElement* map, float x1, float y1, float x2, float y2, bool precise);
// The instance moved to (x, y), its box with it (its own position stays).
bool Tilemap_CollisionInstance(const CLayerTilemapElement* map, CInstance* instance, float x, float y,
                               bool precise);
