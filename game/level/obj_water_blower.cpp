// Least form of the water blower obj_water_blower until the blowers are
// built: an air current whose push, the cap vector the plane adds to its
// target speed, comes from the room's creation code; unset, it pushes
// nothing.

#include "game/core/player_states/PlaneNames.h"
#include "gen/CodeUnits.h"

namespace game {

// Variable definitions.
void Object_obj_water_blower_PreCreate_0()
{
    using namespace player_plane;
    line(1);
    xspd_max = 0;
    yspd_max = 0;
}

} // namespace game
