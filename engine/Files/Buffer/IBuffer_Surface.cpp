// Pixels between buffers and surfaces: rows of width x bytes-per-pixel bytes,
// top to bottom, in the surface format's own layout.

#include <cstdint>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Graphics/Surface_BufferAccess.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Bytes per pixel of a texture format code; 1 for any code not listed.
uint32_t SurfaceFormat_BytesPerPixel(int32_t format)
{
    switch (format) {
    case 6: case 8: case 10: return 4;
    case 9: case 11: case 13: return 2;
    case 12: return 1;
    case 14: return 8;
    case 15: return 16;
    default: return 1;
    }
}

struct SurfaceShape {
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t bytesPerPixel = 1;
};

bool ShapeOf(int surface, SurfaceShape* shape)
{
    const SurfaceBufferAccess& surfaces = Surface_GetBufferAccess();
    if (!surfaces.exists(surface)) return false;
    const int32_t w = surfaces.width(surface);
    const int32_t h = surfaces.height(surface);
    if (w <= 0 || h <= 0) return false;
    shape->width = static_cast<uint64_t>(w);
    shape->height = static_cast<uint64_t>(h);
    shape->bytesPerPixel = SurfaceFormat_BytesPerPixel(surfaces.format(surface));
    return true;
}

// The whole image from offset fits: computed in 64 bits, so a large surface
// never wraps the sum into a small one that passes.
bool Fits(const IBuffer& b, int offset, uint64_t bytes)
{
    return offset >= 0 && static_cast<uint64_t>(offset) + bytes <= b.m_Size;
}

} // namespace

void IBuffer::GetSurface(int surface)
{
    SurfaceShape shape;
    if (!ShapeOf(surface, &shape)) return;
    uint8_t* pixels = Surface_GetBufferAccess().readPixels(surface);
    if (pixels == nullptr) return;
    const uint64_t row = shape.width * shape.bytesPerPixel;
    for (uint64_t y = 0; y < shape.height && row <= BUFFER_MAX_SIZE; ++y) {
        WriteArray(eBuffer_U8, pixels + y * row, static_cast<int>(row));
    }
    MemoryManager_Free(pixels);
}

bool IBuffer::GetSurfaceDepth(int surface)
{
    SurfaceShape shape;
    if (!ShapeOf(surface, &shape)) return false;
    float* depth = Surface_GetBufferAccess().readDepth(surface);
    if (depth == nullptr) return false;
    const uint64_t row = shape.width * sizeof(float);
    for (uint64_t y = 0; y < shape.height && row <= BUFFER_MAX_SIZE; ++y) {
        WriteArray(eBuffer_U8, reinterpret_cast<const uint8_t*>(depth) + y * row, static_cast<int>(row));
    }
    MemoryManager_Free(depth);
    return true;
}

void IBuffer::SetSurface(int surface, int offset)
{
    SurfaceShape shape;
    if (!ShapeOf(surface, &shape)) return;
    if (!Fits(*this, offset, shape.width * shape.height * shape.bytesPerPixel)) return;
    Surface_GetBufferAccess().writePixels(surface, m_pData + offset);
}

bool IBuffer::SetSurfaceDepth(int surface, int offset)
{
    SurfaceShape shape;
    if (!ShapeOf(surface, &shape)) return false;
    if (!Fits(*this, offset, shape.width * shape.height * sizeof(float))) return false;
    return Surface_GetBufferAccess().writeDepth(surface, m_pData + offset);
}
