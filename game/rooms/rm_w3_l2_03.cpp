// World 3's second level, part 03, its last: the parallax set-up, corner
// bumpers, wind emitters, two moving pieces, a camera shift zone, two auto
// dig holes, four autodiggers on one trigger and a critter. No exit value:
// the level ends at the cage.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l2_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// A corner bumper.
void RoomCC_rm_w3_l2_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); launch_spd = 15;
}

// A corner bumper.
void RoomCC_rm_w3_l2_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); launch_spd = 15;
}

// A corner bumper.
void RoomCC_rm_w3_l2_03_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); launch_spd = 15;
}

// A wind emitter.
void RoomCC_rm_w3_l2_03_4_PreCreate()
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

// A corner bumper.
void RoomCC_rm_w3_l2_03_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); launch_spd = 15;
}

// A corner bumper.
void RoomCC_rm_w3_l2_03_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); launch_spd = 15;
}

// A moving piece.
void RoomCC_rm_w3_l2_03_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); move_duration_seconds = 2;
    line(2); distance = -10;
}

// A moving piece.
void RoomCC_rm_w3_l2_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); move_duration_seconds = 2;
    line(2); distance = -6;
}

// A wind emitter.
void RoomCC_rm_w3_l2_03_9_PreCreate()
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

// A corner bumper.
void RoomCC_rm_w3_l2_03_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); launch_spd = 15;
}

// A camera shift zone.
void RoomCC_rm_w3_l2_03_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 70;
    line(3); variable_down_offset = -100;
}

// A wind emitter.
void RoomCC_rm_w3_l2_03_12_PreCreate()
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

// An auto dig hole.
void RoomCC_rm_w3_l2_03_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = true;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_03_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_03_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(115375);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_03_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(115375);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_03_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(115375);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_03_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(115375);
    line(4); pressed_toggles = false;
}

// A critter.
void RoomCC_rm_w3_l2_03_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); bounds_left = -1;
}

} // namespace game
