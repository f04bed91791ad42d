// The first level of world 1, part 00: an exit to part 01, three
// patrolling enemies held on their left, the parallax set-up and a
// play-tester's note for the level designers.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l1_00_0_PreCreate()
{
    using namespace kit;
    line(1); rooms::next_room = rm_w1_l1_01;
}

void RoomCC_rm_w1_l1_00_1_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -48;
}

void RoomCC_rm_w1_l1_00_2_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -60;
}

void RoomCC_rm_w1_l1_00_3_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -20;
}

void RoomCC_rm_w1_l1_00_4_PreCreate()
{
    using namespace kit;
    line(1); rooms::v_percent = 0.4;
    line(2); rooms::h_percent = 0.6;
}

void RoomCC_rm_w1_l1_00_5_PreCreate()
{
    using namespace kit;
    line(1);
    rooms::text = "bounced off the blocks below again and again: you can tunnel left, right and up but never down. maybe let the "
                  "player tunnel down while the punch button is held, so the bottom row feels like the other directions do. test that again"_s;
}

} // namespace game
