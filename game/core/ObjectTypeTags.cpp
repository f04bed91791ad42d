// A least form of the object-type tag query the actor calls until the tag
// kit stands: no object type is killed when its floor breaks.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_get_killed_when_floor_breaks(kit::Args)
{
    kit::line(1);
    return kit::Array();
}

} // namespace game
