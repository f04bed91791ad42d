// The third level of world 2, part 00: the parallax set-up, a critter, a
// phwish in slime and the exit to part 01.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l3_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A patrolling critter.
void RoomCC_rm_w2_l3_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -60;
}

// A phwish in slime.
void RoomCC_rm_w2_l3_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); liquid_type = obj_slime_pool;
}

// The exit to the next part.
void RoomCC_rm_w2_l3_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l3_01;
}

} // namespace game
