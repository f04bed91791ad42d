#include "engine/Files/Function/SurfacePixel.h"

#include <cstring>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics_API/NativeTexture.h"

int32_t SurfacePixel_ToValue(RValue* result, const void* pixel, uint32_t format)
{
    if (result == nullptr) return -1;
    result->AssignReal(0.0);
    if (pixel == nullptr) return 0;
    if (format != SurfaceFormat_RGBA8) return -1;
    uint32_t word = 0;
    std::memcpy(&word, pixel, sizeof word);
    result->AssignReal(static_cast<double>(word));
    return 0;
}
