// The first level of world 2, part 03, its last: the parallax set-up,
// three critters and four water blowers. No exit value: the level ends in
// its cage.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l1_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A water blower.
void RoomCC_rm_w2_l1_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_03_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_l1_03_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_03_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A patrolling critter.
void RoomCC_rm_w2_l1_03_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A water blower.
void RoomCC_rm_w2_l1_03_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

} // namespace game
