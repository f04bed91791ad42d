#include "engine/Files/Graphics/Graphics_Bitmap32.h"

#include <cstring>

#include "engine/Platform/MemoryManager.h"

CBitmap32::CBitmap32(const void* pixels, int32_t width, int32_t height)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const uint64_t bytes = uint64_t{4} * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // A byte count that does not fit the record's field is no image.
    if (bytes > UINT32_MAX) return;
    m_pixels = static_cast<uint32_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
    std::memcpy(m_pixels, pixels, static_cast<size_t>(bytes));
    m_width = width;
    m_height = height;
    m_byteSize = static_cast<uint32_t>(bytes);
}

CBitmap32::~CBitmap32() { MemoryManager_Free(m_pixels); }

const uint32_t* CBitmap32::GetData(uint32_t* byteSize) const
{
    if (byteSize != nullptr) *byteSize = m_byteSize;
    return m_pixels;
}
