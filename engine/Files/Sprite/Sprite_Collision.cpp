// The pixel tests answer true until collision masks exist: the boxes, which
// the callers test first, decide.

#include "engine/Files/Sprite/Sprite_Collision.h"

bool Collision_SpriteSprite(const SpritePlacement&, const SpritePlacement&)
{
    return true;
}

bool Collision_SpriteSpriteWholePixel(const SpritePlacement&, const SpritePlacement&)
{
    return true;
}

bool Collision_SpritePoint(const SpritePlacement&, float, float)
{
    return true;
}

bool Collision_SpritePointWholePixel(const SpritePlacement&, int32_t, int32_t)
{
    return true;
}

bool Collision_SpriteRect(const SpritePlacement&, float, float, float, float)
{
    return true;
}

bool Collision_SpriteRectWholePixel(const SpritePlacement&, int32_t, int32_t, int32_t, int32_t)
{
    return true;
}

bool Collision_SpriteLine(const SpritePlacement&, float, float, float, float)
{
    return true;
}

bool Collision_SpriteLineWholePixel(const SpritePlacement&, int32_t, int32_t, int32_t, int32_t)
{
    return true;
}

bool Collision_SpriteEllipse(const SpritePlacement&, int32_t, int32_t, int32_t, int32_t)
{
    return true;
}

bool Collision_TileSprite(const SpritePlacement&, const TileCorners&, const TileCorners&, const uint8_t*,
                          const CSprite*)
{
    return true;
}

bool Collision_TileRect(const CSprite*, const uint8_t*, const TileCorners&, const TileCorners&, float, float, float,
                        float)
{
    return true;
}

bool Collision_TileEllipse(const CSprite*, const uint8_t*, const TileCorners&, const TileCorners&, float, float,
                           float, float)
{
    return true;
}

bool Collision_TileLine(const CSprite*, const uint8_t*, const TileCorners&, const TileCorners&, float, float, float,
                        float)
{
    return true;
}
