// The first level of world 2, part 00: the exit to part 01, the parallax
// set-up, four critters held on their left and six water blowers.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The exit to the next part.
void RoomCC_rm_w2_l1_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l1_01;
}

// The parallax control.
void RoomCC_rm_w2_l1_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -80;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -80;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_00_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A water blower.
void RoomCC_rm_w2_l1_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_00_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

} // namespace game
