// The second level of world 2, part 03, its last: a run of turning and
// travelling cannons, camera zones, pieces that stay on, a geyser or charge
// on a trigger, two critters and four regions. No exit value: the level
// ends in its cage.

#include "game/kit/Kit.h"
#include "game/rooms/World2RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_l2_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Both factors are written as fractions, 0.5 for half and not 50. The other rooms' parallax
    // controls use the same pair, so a change here alone would make this part differ from its
    // neighbours.
    line(1); v_percent = 0.5;
    line(2); h_percent = 0.6;
}

// A slime cannon.
void RoomCC_rm_w2_l2_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); follow_spd = 1;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(3);
    // The number passed to instance_ref is a bare literal. The compiler cannot tell whether it
    // still names the intended instance, so it has to be kept in step when instances in the room
    // are renumbered.
    line(2); variable_follow = instance_ref(111222);
}

// A cannon.
void RoomCC_rm_w2_l2_03_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // These five values are repeated exactly in cannons 9, 16, 17, 24, 25, 27, 30 and 33. No
    // constant ties them together, so retuning the shared rhythm means editing all nine functions.
    // The wait is four times the period, 0.4 against 0.1. No distance is set, so that keeps
    // whatever value it had before this function ran.
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // No variable_follow is given here, so this zone, unlike number 2, keeps the follow target it
    // had before this function ran.
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 100;
}

// A cannon.
void RoomCC_rm_w2_l2_03_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); period = 0.1;
    // A zero wait leaves no pause to add to the 0.1 period, unlike the 0.4 used by the repeated
    // turning cannons.
    line(4); wait_period = 0;
    line(5); movement_axis = integer(2);
    line(6); distance = 0;
    // Here self is the instance running this function, so the cannon acts as its own button and
    // needs no room id that could go stale.
    line(7); button_inst = self;
    line(8); signal_on_enter = true;
    line(9); continuous_turn = false;
    // The sign is opposite to the 90 of the other turning cannons, so the turn goes the other way,
    // and the step is half the size. Cannon 38 uses the same -45 with the same period and wait.
    line(10); rotation_amt = -45;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 96;
    // The two vertical offsets have opposite signs. Every zone in this room that sets both keeps
    // that pattern, so check the signs as a pair when changing one. Zones 22 and 40 repeat this
    // -96 and 16.
    line(3); variable_down_offset = -96;
    line(4); variable_up_offset = 16;
    line(5); variable_follow = instance_ref(111238);
}

// A cannon.
void RoomCC_rm_w2_l2_03_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    // This waits 0.5 rather than the 0.4 of the nine matching cannons, so it does not keep time
    // with them even though the period is the same 0.1.
    line(5); wait_period = 0.5;
    line(6); continuous_turn = true;
    line(7); button_inst = self;
    line(8); signal_on_enter = true;
    line(9); moves_both_ways = true;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // This is the room's only zone with direction 1. Number 2 uses 3 and the others use 2.
    line(1); view_direction = integer(1);
}

// A cannon.
void RoomCC_rm_w2_l2_03_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A cannon.
void RoomCC_rm_w2_l2_03_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Both turning values are zero, so this cannon only travels. Distance over period is 10 / 1 =
    // 10, and cannon 26 repeats the whole set-up.
    line(1); rotations_per_period = 0;
    line(2); rotation_amt = 0;
    line(3); button_inst = self;
    line(4); signal_on_enter = true;
    line(5); movement_axis = integer(1);
    line(6); distance = 10;
    line(7); period = 1;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(111244);
    // The zero is written out, so the horizontal offset does not depend on an earlier value. Zones
    // 20, 23 and 29 carry the same offsets and direction as this one and differ only in the
    // instance they follow.
    line(2); variable_x_offset = 0;
    line(3); variable_up_offset = -128;
    line(4); variable_down_offset = 32;
    line(5); view_direction = integer(2);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 100;
}

// A cannon.
void RoomCC_rm_w2_l2_03_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); movement_axis = integer(0);
    line(2); distance = 4;
    // Every other cannon in these rooms that sets movement_type uses 0, so do not copy a sibling's
    // value over this one.
    line(3); movement_type = integer(5);
    line(4); rotations_per_period = 0;
    line(5); rotation_amt = 0;
    // Distance over period is 4 / 2 = 2 here, a fifth of the ratio in cannons 10, 26 and 28.
    line(6); period = 2;
    line(7); continuous_turn = true;
    line(8); wait_period = 1;
    line(9); button_inst = self;
    line(10); signal_on_enter = true;
    // The leading exclamation mark is part of the string and is all that separates it from the
    // "pressed" used by cannon 38. Losing it would select the other trigger. The button it refers
    // to is the cannon itself, set above.
    line(11); trigger = "!pressed"_s;
    line(12); moves_both_ways = true;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 64;
    line(3); variable_follow = instance_ref(111247);
}

// A cannon.
void RoomCC_rm_w2_l2_03_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 0;
    line(2); rotation_amt = 0;
    line(3); movement_axis = integer(2);
    // Only the axis and distance of the travel are given. The period and wait keep the values they
    // had before this function, so the pace cannot be worked out from these lines.
    line(4); distance = 6;
}

// A cannon.
void RoomCC_rm_w2_l2_03_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A cannon.
void RoomCC_rm_w2_l2_03_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A cannon.
void RoomCC_rm_w2_l2_03_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 0;
    line(2); rotation_amt = 0;
    line(3); button_inst = self;
    line(4); signal_on_enter = true;
    line(5); movement_axis = integer(1);
    line(6); distance = 10;
    // The distance matches cannon 10 but the period is shorter, giving 10 / 0.8 = 12.5 instead of
    // 10. Change distance and period together if the ratio is to stay the same.
    line(7); period = 0.8;
    line(8); moves_both_ways = true;
    line(9); continuous_turn = true;
    line(10); wait_period = 1;
    line(11); fire_speed = 4;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(111284);
    line(2); variable_x_offset = 0;
    // These two offsets are those of zones 11, 20, 23 and 29 with up and down swapped: 32 and -128
    // here, -128 and 32 there. Zone 37 uses the same swapped pair without a follow target.
    line(3); variable_up_offset = 32;
    line(4); variable_down_offset = -128;
    line(5); view_direction = integer(2);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(111281);
    line(2); variable_x_offset = 0;
    line(3); variable_up_offset = -128;
    line(4); variable_down_offset = 32;
    line(5); view_direction = integer(2);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 96;
    line(3); variable_follow = instance_ref(111249);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Same direction and offsets as zone 6, but with no variable_follow, so the follow target is
    // left as it was.
    line(1); view_direction = integer(2);
    line(2); variable_x_offset = 96;
    line(3); variable_down_offset = -96;
    line(4); variable_up_offset = 16;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(111364);
    line(2); variable_x_offset = 0;
    line(3); variable_up_offset = -128;
    line(4); variable_down_offset = 32;
    line(5); view_direction = integer(2);
}

// A cannon.
void RoomCC_rm_w2_l2_03_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A cannon.
void RoomCC_rm_w2_l2_03_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A cannon.
void RoomCC_rm_w2_l2_03_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 0;
    line(2); rotation_amt = 0;
    line(3); button_inst = self;
    line(4); signal_on_enter = true;
    line(5); movement_axis = integer(1);
    line(6); distance = 10;
    line(7); period = 1;
}

// A cannon.
void RoomCC_rm_w2_l2_03_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A cannon.
void RoomCC_rm_w2_l2_03_28_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 0;
    line(2); rotation_amt = 0;
    line(3); button_inst = self;
    line(4); signal_on_enter = true;
    line(5); movement_axis = integer(1);
    // Distance and period are both cut to six tenths of those in cannons 10 and 26, so the ratio
    // stays at 6 / 0.6 = 10. Altering only one of them would break that match.
    line(6); distance = 6;
    line(7); period = 0.6;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_29_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_follow = instance_ref(111409);
    line(2); variable_x_offset = 0;
    line(3); variable_up_offset = -128;
    line(4); variable_down_offset = 32;
    line(5); view_direction = integer(2);
}

// A cannon.
void RoomCC_rm_w2_l2_03_30_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A piece that stays on.
void RoomCC_rm_w2_l2_03_31_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Infinity makes the time impossible to run out: no finite count reaches it, and taking finite
    // steps away from it still leaves infinity.
    line(1); on_time = infinity;
}

// A geyser or charge on a trigger.
void RoomCC_rm_w2_l2_03_32_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Only the button is chosen here. The triggered geysers in the third level's rooms also set
    // enabled_on_press to false, whereas this piece keeps the value it already had.
    line(1); trigger_button = instance_ref(111419);
}

// A cannon.
void RoomCC_rm_w2_l2_03_33_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); rotations_per_period = 1;
    line(2); fire_speed = 4;
    line(3); rotation_amt = 90;
    line(4); period = 0.1;
    line(5); wait_period = 0.4;
}

// A patrolling critter.
void RoomCC_rm_w2_l2_03_34_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // Only the left bound is changed, so the right one stays as it was. The other critter in this
    // room reaches further, to -40.
    line(1); bounds_left = -32;
}

// A patrolling critter.
void RoomCC_rm_w2_l2_03_35_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); bounds_left = -40;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_36_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_x_offset = 0;
    // The up offset is half the -128 of zones 11, 20, 23 and 29, while the down offset is the same
    // 32.
    line(2); variable_up_offset = -64;
    line(3); variable_down_offset = 32;
    line(4); view_direction = integer(2);
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_37_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); variable_x_offset = 0;
    line(2); variable_up_offset = 32;
    line(3); variable_down_offset = -128;
    line(4); view_direction = integer(2);
}

// A cannon.
void RoomCC_rm_w2_l2_03_38_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); fire_speed = 4;
    line(2); wait_period = 0;
    line(3); period = 0.1;
    line(4); rotation_amt = -45;
    // The trigger and the button work as a pair: the string names the condition and button_inst
    // names the instance it concerns. Here that is another instance, given by its room id, where
    // cannons 5 and 13 name themselves.
    line(5); trigger = "pressed"_s;
    line(6); button_inst = instance_ref(111513);
}

// A piece that stays on.
void RoomCC_rm_w2_l2_03_39_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); on_time = infinity;
}

// A camera shift zone.
void RoomCC_rm_w2_l2_03_40_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); view_direction = integer(2);
    // Zones 6 and 22 share these vertical offsets but shift sideways by 96. The explicit zero is
    // what sets this one apart from them.
    line(2); variable_x_offset = 0;
    line(3); variable_down_offset = -96;
    line(4); variable_up_offset = 16;
}

// A destructible region.
void RoomCC_rm_w2_l2_03_41_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w2_l2_03_42_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w2_l2_03_43_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    // This is the one region of the room's four that is not steel. The false is written out, so
    // the result does not rest on a default.
    line(1); is_steel = false;
}

// A destructible region.
void RoomCC_rm_w2_l2_03_44_PreCreate()
{
    using namespace kit;
    using namespace rooms_w2;
    line(1); is_steel = true;
}

} // namespace game
