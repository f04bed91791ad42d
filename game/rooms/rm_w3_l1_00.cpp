// World 3's first level, part 00: the parallax set-up, the exit to part 01,
// two autodiggers, three geysers with an endless top, the two camera shift
// zones, a button held for ever, two pieces on one trigger, a mole or roach
// pair and the falling wall.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l1_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.1;
    line(2); h_percent = 0.6;
}

// The exit, to the next part.
void RoomCC_rm_w3_l1_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); next_room = rm_w3_l1_01;
}

// An autodigger.
void RoomCC_rm_w3_l1_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(3);
}

// An autodigger.
void RoomCC_rm_w3_l1_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
}

// A geyser.
void RoomCC_rm_w3_l1_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.1;
    line(2); top_max_time = infinity;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_00_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 16;
    line(3); variable_down_offset = -64;
}

// A geyser.
void RoomCC_rm_w3_l1_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.5;
    line(2); top_max_time = infinity;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(0);
    line(2); variable_x_offset = 32;
    line(3); variable_down_offset = -88;
}

// A geyser.
void RoomCC_rm_w3_l1_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.5;
    line(2); top_max_time = infinity;
}

// A piece held on for ever.
void RoomCC_rm_w3_l1_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_time = infinity;
}

// A piece on a trigger.
void RoomCC_rm_w3_l1_00_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(114399);
}

// A piece on a trigger.
void RoomCC_rm_w3_l1_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(114399);
}

// A mole or roach.
void RoomCC_rm_w3_l1_00_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 20;
    line(2); idle_move_time = 5;
}

// A mole or roach.
void RoomCC_rm_w3_l1_00_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 4;
    line(2); idle_move_time = 1;
}

// The falling wall.
void RoomCC_rm_w3_l1_00_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); variable_endd = 350;
}

} // namespace game
