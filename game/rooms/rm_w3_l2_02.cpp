// World 3's second level, part 02: the exit to part 03, the parallax set-up,
// two geysers, a cannon, two wind emitters and three camera shift zones.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The exit, to the next part.
void RoomCC_rm_w3_l2_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); next_room = rm_w3_l2_03;
}

// The parallax control.
void RoomCC_rm_w3_l2_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// A geyser.
void RoomCC_rm_w3_l2_02_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 1;
    line(2); top_max_time = 2;
}

// A geyser.
void RoomCC_rm_w3_l2_02_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); top_max_time = 1;
    line(2); time_to_max_pressure = 0.2;
}

// The cannon.
void RoomCC_rm_w3_l2_02_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); rotation_amt = 45;
    line(2); period = 0.1;
    line(3); wait_period = 0.4;
    line(4); fire_speed = 4;
}

// A wind emitter.
void RoomCC_rm_w3_l2_02_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    line(6); min_speed = 3;
    line(7); max_speed = 5;
    line(8); spd_ramp = 1;
    line(9); spd_max = 5;
}

// A wind emitter.
void RoomCC_rm_w3_l2_02_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    line(6); min_speed = 3;
    line(7); max_speed = 5;
    line(8); spd_ramp = 1;
    line(9); spd_max = 5;
}

// A camera shift zone.
void RoomCC_rm_w3_l2_02_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(0);
    line(2); variable_down_offset = -64;
}

// A camera shift zone.
void RoomCC_rm_w3_l2_02_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(0);
    line(2); variable_down_offset = -90;
}

// A camera shift zone.
void RoomCC_rm_w3_l2_02_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 70;
}

} // namespace game
