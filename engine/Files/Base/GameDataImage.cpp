/*
 * Keeps the address and size of one image it does not own, and answers range questions about it.
 * The loader sets both together, and a null base forces size 0, so lookups then fail.
 */
#include "engine/Files/Base/GameDataImage.h"

#include <cstring>

namespace {

uint8_t* ImageBase = nullptr;
uint64_t ImageSize = 0;
bool HasCodeChunk = false;

} // namespace

void GameDataImage_Set(uint8_t* base, uint64_t size)
{
    ImageBase = base;
    ImageSize = base != nullptr ? size : 0;
}

uint8_t* GameData_Base()
{
    return ImageBase;
}

uint64_t GameData_Size()
{
    return ImageSize;
}

bool GameData_Contains(const void* pointer)
{
    if (ImageBase == nullptr || pointer == nullptr) return false;
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const auto start = reinterpret_cast<uintptr_t>(ImageBase);
    // Subtracting avoids start + size, which could overflow.
    return address >= start && address - start < ImageSize;
}

bool GameData_RangeInside(uint64_t offset, uint64_t length)
{
    // Testing offset first keeps the subtraction from wrapping: with size 100, offset 90 allows
    // length 10 but not 11.
    return ImageBase != nullptr && offset <= ImageSize && length <= ImageSize - offset;
}

const char* GameData_TextAt(uint64_t offset)
{
    if (offset == 0 || !GameData_RangeInside(offset, 1)) return nullptr;
    const void* end = std::memchr(ImageBase + offset, 0, ImageSize - offset);
    return end != nullptr ? reinterpret_cast<const char*>(ImageBase + offset) : nullptr;
}

bool GameData_HasCodeChunk()
{
    return HasCodeChunk;
}

void GameData_SetHasCodeChunk(bool hasCode)
{
    HasCodeChunk = hasCode;
}
