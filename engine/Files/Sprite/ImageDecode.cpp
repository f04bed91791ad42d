// The program's built-in image table: small pictures that belong to the
// engine rather than to a game (the particle shapes are made from them).
// Layout: u32 count, then per image {u32 byte size, u32 offset from the
// table's start}; each image is stored image data of any kind above.

#include "engine/Files/Sprite/ImageDecode.h"

#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Sprite/Image_Internal.h"

namespace {

const uint8_t* Table = nullptr;
uint32_t ImageCount = 0;
uint64_t Extent = 0;

} // namespace

void EmbeddedTextures_Init(const void* table)
{
    Table = static_cast<const uint8_t*>(table);
    ImageCount = 0;
    Extent = 0;
    if (Table == nullptr) return;
    ImageCount = Image_ReadU32(Table);
    for (uint32_t i = 0; i < ImageCount; ++i) Extent += Image_ReadU32(Table + 4 + 8 * i);
}

int32_t EmbeddedTextures_CreateTexture(int32_t n)
{
    if (Table == nullptr || n < 0 || static_cast<uint32_t>(n) >= ImageCount) return -1;
    const uint32_t size = Image_ReadU32(Table + 4 + 8 * n);
    const uint32_t offset = Image_ReadU32(Table + 8 + 8 * n);
    return GR_Texture_CreateFromImage(const_cast<uint8_t*>(Table) + offset, size);
}

bool EmbeddedTextures_Contains(const void* pointer)
{
    // Measured from the first image, which follows the table's index.
    if (Table == nullptr || ImageCount == 0) return false;
    const auto* p = static_cast<const uint8_t*>(pointer);
    const uint8_t* start = Table + Image_ReadU32(Table + 8);
    return p >= start && p < start + Extent;
}
