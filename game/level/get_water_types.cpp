// A least form of the water types' list until the water kit stands: the
// plain water object.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_get_water_types(kit::Args)
{
    kit::line(1);
    return kit::Array(obj_water);
}

} // namespace game
