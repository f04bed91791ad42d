// The first level of world 1, part 01: the one enemy of the level held on
// both sides, another held on its left, the exit to part 02 and the
// parallax set-up.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l1_01_0_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -100;
    line(2); rooms::bounds_right = 0;
}

void RoomCC_rm_w1_l1_01_1_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -40;
}

void RoomCC_rm_w1_l1_01_2_PreCreate()
{
    using namespace kit;
    line(1); rooms::next_room = rm_w1_l1_02;
}

void RoomCC_rm_w1_l1_01_3_PreCreate()
{
    using namespace kit;
    line(1); rooms::v_percent = 0.5;
    line(2); rooms::h_percent = 0.6;
}

} // namespace game
