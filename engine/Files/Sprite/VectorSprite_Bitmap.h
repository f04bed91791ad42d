#pragma once
// Bitmaps stored inside old kind-1 vector payloads (before version 8): the
// item's bitmap kind says how its image, alpha and palette blocks (and the
// payload's shared JPEG tables) make pixels. The blocks come from game data
// and files: every size is checked against the block it names, and a
// bitmap that cannot be decoded is refused with a reason (its fills are then
// left out), never read past.

#include <cstdint>
#include <string>
#include <vector>

// Bitmap kinds.
constexpr int32_t VectorBitmap_JpegSharedTables = 0; // the payload's tables go in front of the image
constexpr int32_t VectorBitmap_Jpeg = 1;
constexpr int32_t VectorBitmap_JpegAlpha = 2;        // plus a deflated alpha plane, one byte a pixel
constexpr int32_t VectorBitmap_Png = 3;
constexpr int32_t VectorBitmap_Gif = 4;
constexpr int32_t VectorBitmap_Palette = 5;          // also 8: indices into blue, green, red, alpha entries
constexpr int32_t VectorBitmap_PaletteAlpha = 8;
constexpr int32_t VectorBitmap_Raw = 6;              // also 7 and 9: blue, green, red, alpha pixels
constexpr int32_t VectorBitmap_RawOpaque = 7;
constexpr int32_t VectorBitmap_RawAlpha = 9;

struct VectorBitmapBlocks {
    int32_t kind = 0;
    int32_t width = 0, height = 0; // the item's; the palette and raw kinds take their size from it
    const uint8_t* image = nullptr;
    uint32_t imageBytes = 0;
    const uint8_t* alpha = nullptr;
    uint32_t alphaBytes = 0;
    const uint8_t* palette = nullptr;
    uint32_t paletteBytes = 0;
    const uint8_t* tables = nullptr; // the payload's shared JPEG tables
    uint32_t tablesBytes = 0;
};

struct VectorBitmapPixels {
    std::vector<uint8_t> rgba; // red, green, blue, alpha; rows top-down
    int32_t width = 0, height = 0;
};

// The bitmap's pixels; false with the reason when the blocks make none
// (kinds above 9 make none either).
bool VectorBitmap_Decode(const VectorBitmapBlocks& blocks, VectorBitmapPixels* out, std::string* why);

// Bytes of one palette-index row: the width rounded up to a multiple of 4.
inline uint64_t VectorBitmap_PaletteRowBytes(int64_t width)
{
    return (uint64_t(width) + 3) / 4 * 4;
}
