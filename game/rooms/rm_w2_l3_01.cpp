// The third level of world 2, part 01: geysers that rise fast and stay up,
// three slow ones, one on a trigger, a piece that stays on, a water
// blower, a phwish in slime, a critter and the exit to part 02.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l3_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A piece that stays on.
void RoomCC_rm_w2_l3_01_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); on_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A water blower.
void RoomCC_rm_w2_l3_01_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); tumbo_speed_incr = 0.18;
}

// A phwish in slime.
void RoomCC_rm_w2_l3_01_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); liquid_type = obj_slime_pool;
}

// A geyser.
void RoomCC_rm_w2_l3_01_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 1.5;
}

// A geyser.
void RoomCC_rm_w2_l3_01_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 1.3;
}

// A geyser.
void RoomCC_rm_w2_l3_01_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 1;
}

// A patrolling critter.
void RoomCC_rm_w2_l3_01_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A geyser on a trigger.
void RoomCC_rm_w2_l3_01_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = 0;
    line(3); trigger_button = instance_ref(112003);
    line(4); enabled_on_press = false;
}

// A geyser.
void RoomCC_rm_w2_l3_01_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w2_l3_01_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// The exit to the next part.
void RoomCC_rm_w2_l3_01_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l3_02;
}

} // namespace game
