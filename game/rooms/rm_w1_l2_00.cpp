// World 1's second level, part 00: the parallax set-up, seven leaf emitters
// switched on, three patrolling enemies held on their left and the exit to
// part 01.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l2_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// Seven emitters, numbers 1 to 6 and 10, pass the same 1.7. The number is repeated in each
// function and not shared, so retuning them together means changing seven calls; the 3.9 and the 1
// used in the next two parts show that it may differ from one emitter to another.
void RoomCC_rm_w1_l2_00_1_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_00_2_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_00_3_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_00_4_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_00_5_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_00_6_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

// Only the left bound is set, here and for the enemies at numbers 8 and 11; bounds_right is left
// as it is. The three values, -30, -40 and -10, are independent of each other.
void RoomCC_rm_w1_l2_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -30;
}

void RoomCC_rm_w1_l2_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -40;
}

void RoomCC_rm_w1_l2_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); next_room = rm_w1_l2_01;
}

void RoomCC_rm_w1_l2_00_10_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -10;
}

} // namespace game
