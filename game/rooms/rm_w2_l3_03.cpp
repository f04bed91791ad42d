// The third level of world 2, part 03, its last: the parallax set-up and
// eleven geysers. No exit value: the level ends in its cage.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l3_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A geyser.
void RoomCC_rm_w2_l3_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_03_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 1;
    line(2); top_max_time = 3;
}

// A geyser.
void RoomCC_rm_w2_l3_03_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 1;
    line(2); top_max_time = infinity;
}

} // namespace game
