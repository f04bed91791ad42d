// World 1's second level, part 01: the parallax set-up, five leaf emitters
// (one slower than the rest), an enemy held on its left, the exit to part
// 02 and six camera shift zones, one of them looking up.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l2_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

void RoomCC_rm_w1_l2_01_1_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -48;
}

void RoomCC_rm_w1_l2_01_3_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_01_4_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_01_5_PreCreate()
{
    rooms_w1::DirectedEmitter(3.9);
}

void RoomCC_rm_w1_l2_01_6_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_01_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); next_room = rm_w1_l2_02;
}

void RoomCC_rm_w1_l2_01_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(3);
}

void RoomCC_rm_w1_l2_01_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(3);
}

void RoomCC_rm_w1_l2_01_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
}

void RoomCC_rm_w1_l2_01_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(3);
}

void RoomCC_rm_w1_l2_01_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(3);
}

void RoomCC_rm_w1_l2_01_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(3);
}

} // namespace game
