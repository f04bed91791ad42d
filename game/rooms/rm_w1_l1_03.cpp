// The first level of world 1, part 03, its last: five enemies held on their
// left, three cone emitters that change only their sound, a shape spawner
// that waits to be asked and the parallax set-up. No exit value: the part
// ends the level another way.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l1_03_0_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -40;
}

void RoomCC_rm_w1_l1_03_1_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -40;
}

void RoomCC_rm_w1_l1_03_2_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -40;
}

void RoomCC_rm_w1_l1_03_3_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -40;
}

void RoomCC_rm_w1_l1_03_4_PreCreate()
{
    using namespace kit;
    line(1); rooms::bounds_left = -40;
}

void RoomCC_rm_w1_l1_03_5_PreCreate()
{
    using namespace kit;
    line(1); rooms::fx_sound = "destruction"_s;
}

void RoomCC_rm_w1_l1_03_6_PreCreate()
{
    using namespace kit;
    line(1); rooms::fx_sound = "splash"_s;
    line(2); rooms::fx_gain_boost = 0.7;
}

void RoomCC_rm_w1_l1_03_7_PreCreate()
{
    using namespace kit;
    line(1); rooms::fx_sound = "impact"_s;
}

void RoomCC_rm_w1_l1_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); y_offset = Value(QV)[cam_h];
    line(2); x_count = 5;
    line(3); y_count = 8;
}

void RoomCC_rm_w1_l1_03_9_PreCreate()
{
    using namespace kit;
    line(1); rooms::v_percent = 0.5;
    line(2); rooms::h_percent = 0.6;
}

} // namespace game
