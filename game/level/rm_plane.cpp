// The placed instances of rm_plane, the plane's test room: the air current
// in the middle of the sky, pushing right and up. A blower's own Create
// turns its facing into an axis and its push with it, so the room sets the
// slanted push again after it.

#include "game/core/player_states/PlaneNames.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_plane_0_PreCreate()
{
    using namespace player_plane;
    line(1);
    xspd_max = 2;
    yspd_max = -1.5;
}

void RoomCC_rm_plane_0_Create()
{
    using namespace player_plane;
    line(1);
    xspd_max = 2;
    yspd_max = -1.5;
}

} // namespace game
