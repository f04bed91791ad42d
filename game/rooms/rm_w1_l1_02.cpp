// The first level of world 1, part 02: two enemies held on their left, the
// exit to part 03, the parallax set-up and a design note on the part's two
// dig exits.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l1_02_0_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -32;
}

void RoomCC_rm_w1_l1_02_1_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -40;
}

void RoomCC_rm_w1_l1_02_2_PreCreate()
{
    using namespace kit;
    line(1); rooms::next_room = rm_w1_l1_03;
}

void RoomCC_rm_w1_l1_02_3_PreCreate()
{
    using namespace kit;
    line(1); rooms::v_percent = 0.4;
    line(2); rooms::h_percent = 0.6;
}

void RoomCC_rm_w1_l1_02_4_PreCreate()
{
    using namespace kit;
    line(1);
    rooms::text = "dual dig exits, upper 1456,152 squirrel + jumps, lower 1648,310 bunny. miss the jumps = backtrack to "
                  "redo the dig, breaks flow. smooth out"_s;
}

} // namespace game
