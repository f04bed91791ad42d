// The first level of world 2, part 02: the parallax set-up, water blowers
// and critters between them, and the exit to part 03.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l1_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A water blower.
void RoomCC_rm_w2_l1_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_02_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -80;
}

// A water blower.
void RoomCC_rm_w2_l1_02_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// The exit to the next part.
void RoomCC_rm_w2_l1_02_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l1_03;
}

// A water blower.
void RoomCC_rm_w2_l1_02_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_02_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -80;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_02_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -50;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_02_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -18;
}

// A water blower.
void RoomCC_rm_w2_l1_02_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_02_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_02_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_02_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -80;
}

} // namespace game
