#pragma once
// The layout of a collision mask: one bit per pixel of the box it covers,
// rows top to bottom of (width + 7) / 8 bytes, bit 7 of a byte its leftmost
// pixel, a set bit solid. Masks from the game data, masks built at run time
// and masks given by texture-group definitions share it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Sprite/Sprite_Class.h"

struct RValueArray;

// Largest mask the engine builds or reads: a manual box of a shape mask may
// be far larger than the sprite, and the mask must not exhaust memory.
constexpr int64_t SpriteMask_MaxBytes = int64_t{1} << 28;

struct SpriteMaskLayout {
    int32_t left;   // the box's first column and row, truncated
    int32_t top;
    int32_t width;  // columns and rows the mask covers
    int32_t height;
    int32_t rowBytes;
    int64_t bytes;  // rowBytes x height
};

// False (and an empty layout) for an inverted box or one past the largest mask.
bool SpriteMask_Layout(const SpriteMaskBox& box, SpriteMaskLayout* out);

// Is bit (column, row) of the mask set? Both are relative to the box.
inline bool SpriteMask_Bit(const uint8_t* bits, const SpriteMaskLayout& layout, int32_t column, int32_t row)
{
    return (bits[int64_t{row} * layout.rowBytes + (column >> 3)] & (0x80u >> (column & 7))) != 0;
}

// The two shapes a mask can be made of, for box pixel (x, y) in sprite pixels.
bool SpriteMask_InEllipse(const SpriteMaskBox& box, float x, float y);
bool SpriteMask_InDiamond(const SpriteMaskBox& box, float x, float y);

// Shape tests of the tilemap collision functions against one tile. box is
// four corners {x0, y0, x1, y1, x2, y2, x3, y3} clockwise from the top left
// of an axis-aligned rectangle; the ellipse is given by its bounding
// rectangle, the segment by its ends with x1 <= x2.
bool Shape_EllipseOverlapsBox(const float box[8], float x1, float y1, float x2, float y2);
bool Shape_LineOverlapsBox(const float box[8], float x1, float y1, float x2, float y2);

// Masks a texture-group sprite definition gives, laid over the sprite's box
// (set before): kind -1 or 0 takes the bytes of each array (one mask per
// frame when two or more arrays are given), 2 and 3 draw the ellipse or
// diamond into one mask, 1 sets no bits. Count and size mismatches are
// logged, copying what fits, and the last message goes to *lastError.
void Sprite_ImportCollisionMasks(CSprite* sprite, const char* name, const std::vector<const RValueArray*>& arrays,
                                 int32_t maskKind, std::string* lastError);
