// The second level of world 2, part 01: cannons (one on a trigger of its
// own, one on another piece), camera zones, a piece that stays on, two
// critters, the exit to part 02 and a steel region.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l2_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A cannon.
void RoomCC_rm_w2_l2_01_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(2);
    line(2); movement_type = integer(0);
    line(3); distance = 6;
    line(4); rotation_amt = 0;
    line(5); period = 1;
}

// A cannon.
void RoomCC_rm_w2_l2_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(0);
    line(2); movement_type = integer(0);
    line(3); distance = 0;
    line(4); period = 0.1;
    line(5); rotation_amt = 90;
    line(6); rotations_per_period = 1;
    line(7); wait_period = 1;
    line(8); continuous_turn = false;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110279);
    line(2); view_direction = integer(1);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 64;
    line(3); variable_follow = instance_ref(110276);
}

// A cannon.
void RoomCC_rm_w2_l2_01_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(1);
    line(2); movement_type = integer(0);
    line(3); distance = 5;
    line(4); rotation_amt = 0;
    line(5); period = 1;
    line(6); wait_period = 0.5;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(1);
    line(2); variable_follow = instance_ref(110307);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 64;
}

// A cannon that does not turn.
void RoomCC_rm_w2_l2_01_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotation_amt = 0;
}

// A cannon.
void RoomCC_rm_w2_l2_01_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotation_amt = 90;
    line(2); period = 1;
    line(3); wait_period = 0.5;
    line(4); continuous_turn = false;
    line(5); movement_axis = integer(2);
    line(6); distance = 4;
}

// A piece that stays on.
void RoomCC_rm_w2_l2_01_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); on_time = infinity;
}

// A cannon.
void RoomCC_rm_w2_l2_01_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotation_amt = 0;
    line(2); rotations_per_period = 0;
    line(3); button_inst = instance_ref(110490);
    line(4); fire_speed = 5;
    line(5); wait_period = 0.5;
    line(6); trigger = "pressed"_s;
    line(7); movement_axis = integer(2);
    line(8); distance = 8;
    line(9); period = 0.5;
}

// A cannon that does not turn.
void RoomCC_rm_w2_l2_01_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotation_amt = 0;
}

// A patrolling critter.
void RoomCC_rm_w2_l2_01_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A cannon.
void RoomCC_rm_w2_l2_01_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(1);
    line(2); movement_type = integer(0);
    line(3); distance = 6;
    line(4); rotation_amt = 0;
    line(5); period = 1;
    line(6); wait_period = 0.5;
    line(7); signal_on_enter = true;
}

// A cannon.
void RoomCC_rm_w2_l2_01_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(1);
    line(2); movement_type = integer(0);
    line(3); distance = 6;
    line(4); rotation_amt = 0;
    line(5); period = 0.5;
    line(6); wait_period = 0.5;
    line(7); signal_on_enter = true;
    line(8); button_inst = self;
    line(9); fire_speed = 3;
}

// A cannon.
void RoomCC_rm_w2_l2_01_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(0);
    line(2); movement_type = integer(0);
    line(3); distance = 0;
    line(4); rotation_amt = 0;
    line(5); period = 1;
    line(6); wait_period = 0.5;
    line(7); signal_on_enter = true;
}

// A patrolling critter.
void RoomCC_rm_w2_l2_01_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -64;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110403);
    line(2); variable_x_offset = 64;
    line(3); view_direction = integer(2);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110404);
    line(2); view_direction = integer(1);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 64;
    line(3); variable_down_offset = 100;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110666);
    line(2); view_direction = integer(1);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_01_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110515);
    line(2); view_direction = integer(1);
}

// The exit to the next part.
void RoomCC_rm_w2_l2_01_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l2_02;
}

// A destructible region.
void RoomCC_rm_w2_l2_01_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); is_steel = true;
}

} // namespace game
