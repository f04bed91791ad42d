#include "game/kit/Surfaces.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Graphics/Graphics_Surface.h"

namespace kit {

namespace surfaces {

constexpr int32_t RefType_Surface = 0x8000004;

} // namespace surfaces

uint64_t surface_write_stamp(const Value& surface)
{
    // Quietly: a value that names no surface has no stamp. Only numbers
    // and handles can name one.
    const uint32_t kind = surface.v.Kind();
    if (kind != KIND_REF && kind != KIND_NUMBER && kind != KIND_INT32 && kind != KIND_INT64) return 0;
    const int32_t id = Arg_GetRefIndex(&surface.v, 0, surfaces::RefType_Surface, 0, nullptr, true, true);
    return id >= 0 ? GR_Surface_GetWriteStamp(id) : 0;
}

} // namespace kit
