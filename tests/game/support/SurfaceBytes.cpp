/*
 * Copies a surface's pixels into a string by way of a temporary engine buffer that lives for one
 * call.
 */
#include "tests/game/support/SurfaceBytes.h"

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"

namespace game_test {

namespace surface_bytes {

kit::Builtin surface_get_width{"surface_get_width"}, surface_get_height{"surface_get_height"},
    buffer_create{"buffer_create"}, buffer_delete{"buffer_delete"}, buffer_get_surface{"buffer_get_surface"};

} // namespace surface_bytes

std::string SurfaceBytes(const kit::Value& surface)
{
    using namespace surface_bytes;
    // Four bytes a pixel, multiplied in 64 bits: a 2 by 3 surface gives 24.
    const int64_t n = int64_t{surface_get_width(surface).Int()} * surface_get_height(surface).Int() * 4;
    if (n <= 0) return {};
    const kit::Value buffer = buffer_create(n, 0, 1);
    buffer_get_surface(buffer, surface, 0);
    // raw points at the buffer's own memory, so the bytes are copied out before buffer_delete.
    const IBuffer* raw = Buffer_GetByIndex(buffer.Int());
    std::string out = raw != nullptr && raw->m_pData != nullptr
                          ? std::string(reinterpret_cast<const char*>(raw->m_pData), raw->m_Size)
                          : std::string();
    buffer_delete(buffer);
    return out;
}

} // namespace game_test
