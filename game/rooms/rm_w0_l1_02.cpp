// The tutorial's level 1, part 02: an exit into world 1's first level at
// its part 01, and the parallax set-up.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w0_l1_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); next_room = rm_w1_l1_01;
}

void RoomCC_rm_w0_l1_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

} // namespace game
