#pragma once
// The pixel tests behind the instance and tilemap collision functions: the
// caller has found that the boxes meet and that the sprite collides through
// a mask (collision kind 1), and asks whether a pixel both sides cover
// exists. A frame without a mask is solid; a sprite without frames, or
// scaled to nothing, meets nothing.
//
// The default family works on pixel centres at floating-point positions; the
// whole-pixel family (the game's whole-pixel collision mode) on integer
// positions the caller has rounded. Tiles exist only in the default form.

#include <cstdint>

class CSprite;

// A box in room pixels, as the instance's bounding box.
struct SpriteCollisionBox {
    float left;
    float top;
    float right;
    float bottom;
};

// The four corners of a tile, clockwise from the top left: in the room, or
// in the tileset's image (which already carry the tile's mirror, flip and
// rotation).
struct TileCorners {
    float x[4];
    float y[4];
};

// Where an instance's sprite is and how it is drawn.
struct SpritePlacement {
    const CSprite* sprite;
    int32_t frame;
    SpriteCollisionBox box;
    float x;
    float y;
    float xscale;
    float yscale;
    float angle; // degrees
};

bool Collision_SpriteSprite(const SpritePlacement& a, const SpritePlacement& b);
bool Collision_SpriteSpriteWholePixel(const SpritePlacement& a, const SpritePlacement& b);
bool Collision_SpritePoint(const SpritePlacement& s, float px, float py);
bool Collision_SpritePointWholePixel(const SpritePlacement& s, int32_t px, int32_t py);
bool Collision_SpriteRect(const SpritePlacement& s, float left, float top, float right, float bottom);
bool Collision_SpriteRectWholePixel(const SpritePlacement& s, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom);
bool Collision_SpriteLine(const SpritePlacement& s, float x1, float y1, float x2, float y2);
bool Collision_SpriteLineWholePixel(const SpritePlacement& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool Collision_SpriteEllipse(const SpritePlacement& s, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool Collision_TileSprite(const SpritePlacement& s, const TileCorners& room, const TileCorners& source,
                          const uint8_t* tileMask, const CSprite* tilesetSprite);
bool Collision_TileRect(const CSprite* tilesetSprite, const uint8_t* tileMask, const TileCorners& room,
                        const TileCorners& source, float left, float top, float right, float bottom);
bool Collision_TileEllipse(const CSprite* tilesetSprite, const uint8_t* tileMask, const TileCorners& room,
                           const TileCorners& source, float left, float top, float right, float bottom);
bool Collision_TileLine(const CSprite* tilesetSprite, const uint8_t* tileMask, const TileCorners& room,
                        const TileCorners& source, float x1, float y1, float x2, float y2);
