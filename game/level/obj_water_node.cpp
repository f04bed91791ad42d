// Least form of the water drop obj_water_node until the water bodies'
// drops are built: its variable definitions give the size-and-life factor
// the water renderer reads of every drop (a creator's variable struct may
// override it), so a splash thrown with options of its own, which name no
// factor, draws like any other.

#include "game/kit/Kit.h"
#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

// Variable definitions.
void Object_obj_water_node_PreCreate_0()
{
    using namespace kit;
    line(1);
    level::scaling_f = 1;
}

} // namespace game
