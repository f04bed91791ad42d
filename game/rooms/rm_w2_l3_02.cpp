// The third level of world 2, part 02: geysers, four of them on two
// triggers, pieces that stay on, critters and the exit to part 03.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l3_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A geyser.
void RoomCC_rm_w2_l3_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_02_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A patrolling critter.
void RoomCC_rm_w2_l3_02_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -60;
}

// A geyser.
void RoomCC_rm_w2_l3_02_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_02_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_02_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_02_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_02_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = 0;
    line(2); time_to_max_pressure = 0.1;
}

// A piece that stays on.
void RoomCC_rm_w2_l3_02_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); on_time = infinity;
}

// A piece that stays on.
void RoomCC_rm_w2_l3_02_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); on_time = infinity;
}

// A geyser on a trigger.
void RoomCC_rm_w2_l3_02_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); trigger_button = instance_ref(112383);
    line(3); top_max_time = infinity;
    line(4); enabled_on_press = false;
}

// A geyser.
void RoomCC_rm_w2_l3_02_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = 0.2;
    line(2); time_to_max_pressure = 0.5;
}

// A piece that stays on.
void RoomCC_rm_w2_l3_02_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); on_time = infinity;
}

// A geyser on a trigger.
void RoomCC_rm_w2_l3_02_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); trigger_button = instance_ref(112314);
    line(3); top_max_time = infinity;
    line(4); enabled_on_press = false;
}

// A geyser on a trigger.
void RoomCC_rm_w2_l3_02_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); trigger_button = instance_ref(112314);
    line(3); top_max_time = infinity;
    line(4); enabled_on_press = false;
}

// A patrolling critter.
void RoomCC_rm_w2_l3_02_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A patrolling critter.
void RoomCC_rm_w2_l3_02_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -20;
}

// A geyser.
void RoomCC_rm_w2_l3_02_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A patrolling critter.
void RoomCC_rm_w2_l3_02_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A patrolling critter.
void RoomCC_rm_w2_l3_02_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A geyser.
void RoomCC_rm_w2_l3_02_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser.
void RoomCC_rm_w2_l3_02_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); top_max_time = infinity;
    line(2); time_to_max_pressure = 0.1;
}

// A geyser on a trigger.
void RoomCC_rm_w2_l3_02_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); trigger_button = instance_ref(112383);
    line(3); top_max_time = infinity;
    line(4); enabled_on_press = false;
}

// The exit to the next part.
void RoomCC_rm_w2_l3_02_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l3_03;
}

} // namespace game
