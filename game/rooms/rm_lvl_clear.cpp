// The level-clear room's placed instance with code: its background shape
// spawner.

#include "game/rooms/FrontEndSpawner.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_lvl_clear_0_PreCreate()
{
    rooms::FrontEndSpawner();
}

} // namespace game
