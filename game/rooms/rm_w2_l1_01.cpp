// The first level of world 2, part 01: the exit to part 02, the parallax
// set-up, two water blowers and two critters.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The exit to the next part.
void RoomCC_rm_w2_l1_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l1_02;
}

// The parallax control.
void RoomCC_rm_w2_l1_01_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A water blower.
void RoomCC_rm_w2_l1_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_01_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_01_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -100;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_01_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

} // namespace game
