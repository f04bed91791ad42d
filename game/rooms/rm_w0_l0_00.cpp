// The tutorial's level 0, part 00: the background shape spawner over the
// manager's camera height, the parallax control, a platform moving on both
// axes, two cannons that stop between their turns, a critter held between
// two bounds and the water's surface.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w0_l0_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); y_offset = Value(QV)[cam_h];
    line(2); x_count = 5;
    line(3); y_count = 8;
}

void RoomCC_rm_w0_l0_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 1;
}

void RoomCC_rm_w0_l0_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); movement_axis = integer(2);
    line(2); movement_type = integer(2);
    line(3); distance = 3;
}

void RoomCC_rm_w0_l0_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); period = 2;
    line(2); wait_period = 1;
    line(3); continuous_turn = false;
}

void RoomCC_rm_w0_l0_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); bounds_left = -100;
    line(2); bounds_right = 0;
}

void RoomCC_rm_w0_l0_00_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); rotation_amt = 90;
    line(2); wait_period = 0.2;
    line(3); continuous_turn = false;
}

void RoomCC_rm_w0_l0_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); warble_bottom = true;
    line(2); sweep = 180;
}

} // namespace game
