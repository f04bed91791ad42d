// World 3's first level, part 01: the parallax set-up, the exit to part 02,
// the camera shift zones, a leashed enemy, a button held for ever, a piece
// and a geyser on one trigger, another geyser and the falling wall.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l1_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.1;
    line(2); h_percent = 0.6;
}

// The exit, to the next part.
void RoomCC_rm_w3_l1_01_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); next_room = rm_w3_l1_02;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 16;
    line(3); variable_down_offset = -64;
}

// A camera shift zone.
void RoomCC_rm_w3_l1_01_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(0);
    line(2); variable_x_offset = 32;
    line(3); variable_down_offset = -88;
}

// A mole or roach.
void RoomCC_rm_w3_l1_01_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 4;
    line(2); idle_move_time = 1;
}

// A piece held on for ever.
void RoomCC_rm_w3_l1_01_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_time = infinity;
}

// A piece on a trigger.
void RoomCC_rm_w3_l1_01_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(114531);
}

// A geyser.
void RoomCC_rm_w3_l1_01_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.5;
    line(2); top_max_time = infinity;
}

// A geyser.
void RoomCC_rm_w3_l1_01_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); time_to_max_pressure = 0.5;
    line(2); top_max_time = infinity;
    line(3); trigger_button = instance_ref(114531);
    line(4); enabled_on_press = true;
}

// The falling wall.
void RoomCC_rm_w3_l1_01_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); variable_endd = 350;
}

} // namespace game
