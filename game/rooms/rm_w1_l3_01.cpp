// World 1's third level, part 01: the parallax set-up, a particle emitter,
// seven groups of autodiggers each on its own trigger, a leashed enemy and
// the exit to part 02.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l3_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// The same helper call as in part 00, again without arguments, so the two emitters get the same
// settings from it.
void RoomCC_rm_w1_l3_01_1_PreCreate()
{
    rooms_w1::Emitter();
}

// First of eight diggers, numbers 2 to 9, on trigger 106147. Four of them, numbers 4, 6, 8 and 9,
// rest at 1 and leave it while the trigger is held; numbers 2 and 3 do the opposite and turn to 1.
// Numbers 5 and 7 never use 1 and go from 2 to 3.
void RoomCC_rm_w1_l3_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    // The group exists only through this number: the diggers don't know of each other, they merely
    // name the same trigger. To move a group to another trigger, change the id in all of its
    // functions, or the ones left behind will keep following the old trigger.
    line(3); instance = instance_ref(106147);
    // With false the digger holds on_direction only as long as the trigger is pressed and then
    // falls back to off_direction. The 41 diggers of this room all set it, so none of the groups
    // keeps its turned state after release.
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106147);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106147);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106147);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(106147);
    line(4); pressed_toggles = false;
}

// Repeats number 5, from 2 to 3 on the same trigger, and number 8 below repeats number 6, from 1
// to 0. These pairs turn in step, each for its own instance in the room.
void RoomCC_rm_w1_l3_01_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106147);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(106147);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106147);
    line(4); pressed_toggles = false;
}

// Second group, numbers 10 to 17, on trigger 106177. Numbers 10, 11 and 15 turn to 1 while it is
// held, and numbers 12, 16 and 17 turn away from it, so as many arrive at 1 as leave it.
void RoomCC_rm_w1_l3_01_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

// One of the two in this group that never point to 1: it goes from 0 to 3, and number 14 goes from
// 3 to 2. With the trigger held, number 13 therefore takes the direction that number 14 has just
// left.
void RoomCC_rm_w1_l3_01_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106177);
    line(4); pressed_toggles = false;
}

// Third group, six diggers, numbers 18 to 23, on trigger 106247. Its directions are those of the
// second group in the same order, less the fifth and sixth entries, 3 to 2 and 0 to 1.
void RoomCC_rm_w1_l3_01_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106247);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106247);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106247);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106247);
    line(4); pressed_toggles = false;
}

// Same values as number 20, from 1 to 2. Two diggers of this group thus turn alike, and number 23
// rests at 1 with them but goes to 3.
void RoomCC_rm_w1_l3_01_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106247);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106247);
    line(4); pressed_toggles = false;
}

// Fourth group, four diggers, numbers 24 to 27, on trigger 106253. It is an even exchange: at rest
// 26 and 27 point to 1 and the others to 3 and 0; while held 24 and 25 point to 1 and the others
// to 2 and 3.
void RoomCC_rm_w1_l3_01_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106253);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106253);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106253);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106253);
    line(4); pressed_toggles = false;
}

// Fifth group, numbers 28 to 31, with the same four pairs of directions as the fourth but on
// trigger 106255. Only the id keeps the two groups apart; giving both the same number would make
// eight diggers turn on one press.
void RoomCC_rm_w1_l3_01_28_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106255);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_29_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106255);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_30_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106255);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_31_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106255);
    line(4); pressed_toggles = false;
}

// Sixth group, eight diggers, numbers 32 to 39, on trigger 106269. Entry by entry it has the
// directions of the second group, so number 32 matches number 10 and number 39 matches number 17.
// The values are written out again, and a change to one group does not reach the other.
void RoomCC_rm_w1_l3_01_32_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_33_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_34_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_35_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

// Goes from 3 to 2, while number 35 goes from 0 to 3: as in the second group, these two turn
// without using 1 in either state.
void RoomCC_rm_w1_l3_01_36_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_37_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_38_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_39_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(106269);
    line(4); pressed_toggles = false;
}

// Seventh and smallest group, three diggers, numbers 40 to 42, on trigger 106274. At rest they
// point to 3, 2 and 1; while the trigger is held they point to 1, 1 and 0.
void RoomCC_rm_w1_l3_01_40_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106274);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_41_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(106274);
    line(4); pressed_toggles = false;
}

// The only one of the three that points to 1 at rest. It leaves for 0 on the same press that
// brings the other two to 1.
void RoomCC_rm_w1_l3_01_42_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(106274);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_01_43_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Much shorter than the leash of 5 in part 00, and vision_range is not set here, so that value
    // comes from elsewhere.
    line(1); leash_dist = 2;
}

void RoomCC_rm_w1_l3_01_44_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The link runs one way: it names the room that follows, and the next room is not told where
    // the player came from. If part 02 is renamed, this name must change with it.
    line(1); next_room = rm_w1_l3_02;
}

} // namespace game
