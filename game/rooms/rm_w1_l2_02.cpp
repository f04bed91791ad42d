// World 1's second level, part 02: the parallax set-up, the exit to part 03,
// four quick leaf emitters and an enemy held on its left.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l2_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

void RoomCC_rm_w1_l2_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); next_room = rm_w1_l2_03;
}

void RoomCC_rm_w1_l2_02_2_PreCreate()
{
    rooms_w1::DirectedEmitter(1);
}

void RoomCC_rm_w1_l2_02_3_PreCreate()
{
    rooms_w1::DirectedEmitter(1);
}

void RoomCC_rm_w1_l2_02_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -30;
}

void RoomCC_rm_w1_l2_02_5_PreCreate()
{
    rooms_w1::DirectedEmitter(1);
}

void RoomCC_rm_w1_l2_02_6_PreCreate()
{
    rooms_w1::DirectedEmitter(1);
}

} // namespace game
