// The second level of world 2, part 00: the exit to part 01, the parallax
// set-up, turning and travelling cannons, camera zones that ride movers
// and two critters.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The exit to the next part.
void RoomCC_rm_w2_l2_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); next_room = rm_w2_l2_01;
}

// The parallax control.
void RoomCC_rm_w2_l2_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // The same two fractions as in all four parts of this world's first level, so changing them
    // here alone would set this room apart.
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A cannon.
void RoomCC_rm_w2_l2_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Axis code 0 is used by the two cannons that are given a turn but no travel: this one leaves
    // distance unset, function 7 sets it to 0. Codes 1 and 2 come with a distance of 4 to 7.
    line(1); movement_axis = integer(0);
    line(2); rotation_amt = 90;
    line(3); period = 0.1;
    line(4); wait_period = 0.5;
    line(5); signal_on_enter = true;
    line(6); continuous_turn = false;
    // Where this field is set, it agrees with rotation_amt: 1 beside a turn of 90 or 45, 0 beside
    // a turn of 0.
    line(7); rotations_per_period = 1;
}

// A cannon.
void RoomCC_rm_w2_l2_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(2);
    line(2); movement_type = integer(0);
    line(3); distance = 6;
    line(4); period = 1;
    line(5); wait_period = 1;
    // Zero rules out a turn amount, leaving this cannon with its distance of 6 alone.
    line(6); rotation_amt = 0;
    // The one cannon in this room that names a trigger; the others leave the field as they hold
    // it.
    line(7); trigger = "pressed"_s;
    line(8); signal_on_enter = true;
    line(9); continuous_turn = false;
    line(10); moves_both_ways = true;
    // The cannon is entered as its own button, so the reference points back to the object being
    // set up and not to a separate one.
    line(11); button_inst = self;
}

// A patrolling critter.
void RoomCC_rm_w2_l2_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A cannon.
void RoomCC_rm_w2_l2_00_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(2);
    line(2); movement_type = integer(0);
    // Distance and period are set separately, so altering one changes their ratio: 7 over 0.7
    // gives 10, against 6 over 1 in function 3.
    line(3); distance = 7;
    line(4); period = 0.7;
    line(5); signal_on_enter = true;
    line(6); wait_period = 0.4;
    line(7); rotations_per_period = 0;
    line(8); rotation_amt = 0;
}

// A cannon.
void RoomCC_rm_w2_l2_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(1);
    line(2); movement_type = integer(0);
    line(3); distance = 4;
    line(4); period = 0.6;
    line(5); signal_on_enter = true;
    line(6); wait_period = 0.5;
    // The only cannon here with both a travel distance and a turn that is not zero.
    line(7); rotation_amt = 90;
    line(8); continuous_turn = false;
}

// A cannon.
void RoomCC_rm_w2_l2_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(0);
    line(2); movement_type = integer(0);
    line(3); distance = 0;
    line(4); period = 0.1;
    line(5); rotations_per_period = 1;
    line(6); wait_period = 1;
    line(7); rotation_amt = 45;
    line(8); continuous_turn = false;
}

// A cannon.
void RoomCC_rm_w2_l2_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(1);
    line(2); movement_type = integer(0);
    line(3); distance = 6;
    line(4); period = 1;
    line(5); wait_period = 0.5;
    // Set to false explicitly, where functions 2, 3, 5 and 6 set true and function 7 leaves it
    // alone.
    line(6); signal_on_enter = false;
    line(7); rotations_per_period = 0;
    line(8); rotation_amt = 0;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 100;
    line(3); variable_up_offset = -96;
    // The followed object is named by its instance number alone, so this number must change if
    // that instance is replaced. Each of the six zones refers to a different one.
    line(4); variable_follow = instance_ref(110030);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_00_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110151);
    line(2); view_direction = integer(2);
    line(3); variable_x_offset = 64;
    // Positive here, while the zone before uses -96: the sign matters and must be kept when
    // tuning.
    line(4); variable_up_offset = 104;
    line(5); variable_down_offset = 0;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110152);
    // The zones with direction 1 and 3 set no offsets; the four with direction 2 all set a
    // horizontal one.
    line(2); view_direction = integer(1);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_00_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110150);
    line(2); view_direction = integer(3);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_00_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(110149);
    line(2); view_direction = integer(2);
    line(3); variable_x_offset = 64;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_00_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Same direction and offset as function 13, 2 and 64; only the followed instance differs.
    line(1); variable_follow = instance_ref(110074);
    line(2); variable_x_offset = 64;
    line(3); view_direction = integer(2);
}

// A patrolling critter.
void RoomCC_rm_w2_l2_00_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

} // namespace game
