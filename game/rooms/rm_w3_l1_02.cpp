// World 3's first level, part 02: the parallax set-up, the exit to part 03,
// the camera shift zones, two wind emitters, leashed enemies, four
// autodiggers, a geyser that erupts by itself and the falling wall.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l1_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.1;
    line(2); h_percent = 0.6;
}

// The exit, to the next part.
void RoomCC_rm_w3_l1_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); next_room = rm_w3_l1_03;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_02_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 16;
    line(3); variable_down_offset = -64;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_02_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(0);
    line(2); variable_x_offset = 32;
    line(3); variable_down_offset = -88;
}

// A wind emitter.
void RoomCC_rm_w3_l1_02_4_PreCreate()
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

// A wind emitter.
void RoomCC_rm_w3_l1_02_5_PreCreate()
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

// A leashed enemy.
void RoomCC_rm_w3_l1_02_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 3;
}

// An autodigger.
void RoomCC_rm_w3_l1_02_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
}

// An autodigger.
void RoomCC_rm_w3_l1_02_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_direction = integer(1);
}

// An autodigger.
void RoomCC_rm_w3_l1_02_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

// A leashed enemy.
void RoomCC_rm_w3_l1_02_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 3;
}

// A leashed enemy.
void RoomCC_rm_w3_l1_02_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 3;
}

// A geyser.
void RoomCC_rm_w3_l1_02_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); top_max_time = 0.5;
    line(2); time_to_max_pressure = 1;
    line(3); shrink_speed = 40;
    line(4); grow_speed = 20;
    line(5); max_time_before_auto_erupt = 120;
}

// An autodigger.
void RoomCC_rm_w3_l1_02_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
}

// A leashed enemy.
void RoomCC_rm_w3_l1_02_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 3;
}

// A leashed enemy.
void RoomCC_rm_w3_l1_02_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 2;
}

// The falling wall.
void RoomCC_rm_w3_l1_02_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); variable_endd = 350;
}

} // namespace game
