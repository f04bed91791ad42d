// World 3's first level, part 03, its last: the parallax set-up, the camera
// shift zones, wind emitters, two water blowers, geysers with an endless
// top, leashed enemies and the falling wall. No exit value: the level ends
// at the cage.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l1_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.1;
    line(2); h_percent = 0.6;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 16;
    line(3); variable_down_offset = -64;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(0);
    line(2); variable_x_offset = 32;
    line(3); variable_down_offset = -88;
}

// A wind emitter.
void RoomCC_rm_w3_l1_03_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    line(6); min_speed = 1.5;
    line(7); max_speed = 4;
    line(8); spd_ramp = 0.5;
    line(9); spd_max = 2.5;
}

// A water blower.
void RoomCC_rm_w3_l1_03_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w3_l1_03_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); tumbo_speed_incr = 0.18;
}

// A geyser.
void RoomCC_rm_w3_l1_03_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w3_l1_03_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w3_l1_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w3_l1_03_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A leashed enemy.
void RoomCC_rm_w3_l1_03_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 4;
}

// A geyser.
void RoomCC_rm_w3_l1_03_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A leashed enemy.
void RoomCC_rm_w3_l1_03_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 3;
}

// A geyser.
void RoomCC_rm_w3_l1_03_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A wind emitter.
void RoomCC_rm_w3_l1_03_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    line(6); min_speed = 1.5;
    line(7); max_speed = 4;
    line(8); spd_ramp = 0.5;
    line(9); spd_max = 2.5;
}

// A geyser.
void RoomCC_rm_w3_l1_03_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w3_l1_03_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// The falling wall.
void RoomCC_rm_w3_l1_03_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); variable_endd = 350;
}

} // namespace game
