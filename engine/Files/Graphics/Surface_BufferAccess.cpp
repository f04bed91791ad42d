/*
 * Keeps the pointer to the surface table in use, which starts at, and on null returns to, a
 * built-in table whose functions answer that there is no surface and nothing to read or write.
 */
#include "engine/Files/Graphics/Surface_BufferAccess.h"

namespace {

bool NoSurface(int32_t) { return false; }
int32_t NoSize(int32_t) { return -1; }
uint8_t* NoPixels(int32_t) { return nullptr; }
float* NoDepth(int32_t) { return nullptr; }
bool NoWrite(int32_t, const uint8_t*) { return false; }

constexpr SurfaceBufferAccess kNoSurfaces = {NoSurface, NoSize, NoSize, NoSize, NoPixels, NoDepth, NoWrite, NoWrite};

const SurfaceBufferAccess* Installed = &kNoSurfaces;

} // namespace

const SurfaceBufferAccess& Surface_GetBufferAccess()
{
    return *Installed;
}

void Surface_SetBufferAccess(const SurfaceBufferAccess* access)
{
    Installed = access != nullptr ? access : &kNoSurfaces;
}
