// The level-select room's placed instances with code: two background shape
// spawners, the right arrow button, which only gets its sprite (its box is
// the click area), and the left arrow button, whose iindex is set after its
// Create event has seen the object's own 0.

#include "game/kit/Kit.h"
#include "game/rooms/FrontEndSpawner.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_lvl_select_0_PreCreate()
{
    rooms::FrontEndSpawner();
}

void RoomCC_rm_lvl_select_1_PreCreate()
{
    using namespace kit;
    line(1); rooms::sprite_index = spr_tumbo_air;
}

void RoomCC_rm_lvl_select_2_Create()
{
    using namespace kit;
    line(1); rooms::iindex = 1;
}

void RoomCC_rm_lvl_select_3_PreCreate()
{
    rooms::FrontEndSpawner();
}

} // namespace game
