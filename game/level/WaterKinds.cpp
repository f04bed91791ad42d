// The kinds of liquid: the objects whose instances count as a body of
// liquid for an actor, a rail, a block or a ball touching them. Drops and
// geysers are not among them.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game {

// get_water_types(): a new array on every call, so a caller may keep or
// change its copy.
kit::Value Script_get_water_types(kit::Args)
{
    using namespace kit;
    line(1);
    return Array(obj_water, obj_slime_pool, obj_water_torv);
}

} // namespace game
