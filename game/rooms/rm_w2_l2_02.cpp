// The second level of world 2, part 02: camera zones, steel regions, a
// mover that travels back, a critter, two cannons and the exit to part 03.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l2_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(1);
}

// A destructible region.
void RoomCC_rm_w2_l2_02_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); is_steel = true;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_02_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 92;
}

// A travelling mover.
void RoomCC_rm_w2_l2_02_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(2);
    line(2); movement_type = integer(0);
    line(3); distance = -12;
    line(4); move_duration_seconds = 1.2;
}

// A patrolling critter.
void RoomCC_rm_w2_l2_02_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -48;
}

// A cannon.
void RoomCC_rm_w2_l2_02_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(1);
    line(2); movement_type = integer(0);
    line(3); distance = 12;
    line(4); rotation_amt = 0;
    line(5); period = 1;
    line(6); wait_period = 0.5;
    line(7); signal_on_enter = true;
    line(8); button_inst = self;
}

// A cannon.
void RoomCC_rm_w2_l2_02_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); period = 0;
    line(2); rotation_amt = 0;
    line(3); rotations_per_period = 0;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_02_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(111062);
    line(2); view_direction = integer(3);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_02_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(111061);
    line(2); view_direction = integer(1);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_02_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110933);
    line(2); view_direction = integer(2);
    line(3); variable_x_offset = 64;
    line(4); variable_down_offset = -150;
    line(5); variable_up_offset = 0;
}

// The exit to the next part.
void RoomCC_rm_w2_l2_02_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l2_03;
}

// A destructible region.
void RoomCC_rm_w2_l2_02_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); is_steel = true;
}

} // namespace game
