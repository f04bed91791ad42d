// World 1's second level, part 03, its last: the parallax set-up, two
// enemies held on their left, five leaf emitters and nine camera shift
// zones looking up with the view pulled down. No exit value: the part ends
// the level another way.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l2_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// Both enemies of this part get the same left bound, -60, written out twice, and no right bound.
// Changing one leaves the other where it was.
void RoomCC_rm_w1_l2_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -60;
}

void RoomCC_rm_w1_l2_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -60;
}

// The five emitters, numbers 3 to 7, share the 1.7 used throughout part 00, so none of them stands
// out in the way the 3.9 one in part 01 does.
void RoomCC_rm_w1_l2_03_3_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_03_4_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_03_5_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_03_6_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

void RoomCC_rm_w1_l2_03_7_PreCreate()
{
    rooms_w1::DirectedEmitter(1.7);
}

// First of nine zones, numbers 8 to 16, with the same two values. Because they agree, passing from
// one zone into another brings no change of direction or offset; an edit to just one of them would
// make a difference at its borders, so change the nine together.
void RoomCC_rm_w1_l2_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The value 1 also serves the single zone in rm_w1_l2_01.cpp that differs from its neighbours,
    // which use 3. That zone sets no variable_down_offset, so the pair of values is particular to
    // this part.
    line(1); view_direction = integer(1);
    // Negative on purpose of the pairing with direction 1: the sign and the size both count, and
    // the same -24 stands in each of the nine zones.
    line(2); variable_down_offset = -24;
}

void RoomCC_rm_w1_l2_03_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

void RoomCC_rm_w1_l2_03_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

void RoomCC_rm_w1_l2_03_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

void RoomCC_rm_w1_l2_03_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

void RoomCC_rm_w1_l2_03_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

void RoomCC_rm_w1_l2_03_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

void RoomCC_rm_w1_l2_03_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

// Last of the nine zones. No function in this room sets next_room, so nothing here names a room to
// follow.
void RoomCC_rm_w1_l2_03_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); view_direction = integer(1);
    line(2); variable_down_offset = -24;
}

} // namespace game
