// World 3's second level, part 00: the exit to part 01, the parallax set-up,
// three powerlines, two wind emitters, auto dig holes, eighteen autodiggers
// in four trigger groups, critters and three seal balls.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The exit, to the next part.
void RoomCC_rm_w3_l2_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The exit holds its target as a room constant, so the parts form a chain: this part leads to
    // 01, and the exit there leads to 02. Putting a part in between means changing this value as
    // well as giving the new part its own.
    line(1); next_room = rm_w3_l2_01;
}

// The parallax control.
void RoomCC_rm_w3_l2_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The vertical share is 0.4 in this part and the next, against 0.1 in the parts of this
    // world's first level, while the horizontal one is 0.6 in all of them. Change both parts of
    // this level together if they are to stay alike.
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// A powerline.
void RoomCC_rm_w3_l2_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Sag is set line by line: 80 here, 60 and 65 for the room's other two powerlines. All three
    // are well above the 8 to 30 used in part 01.
    line(1); sag = 80;
}

// A wind emitter.
void RoomCC_rm_w3_l2_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // These nine values are repeated in the room's other wind emitter, function 5. Nothing links
    // the two functions, so a change made in one has to be made in the other to keep both winds
    // the same.
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    // The range is 3 to 5, faster than the 1.5 to 4 of the first level's emitters. Keep min_speed
    // at or below max_speed when tuning, or the pair no longer describes a range.
    line(6); min_speed = 3;
    line(7); max_speed = 5;
    // Ramp and limit are both twice the first level's 0.5 and 2.5, so the ramp stays one fifth of
    // the limit. The limit equals max_speed here, but they are separate fields: in the first level
    // they are 2.5 and 4.
    line(8); spd_ramp = 1;
    line(9); spd_max = 5;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Each hole states its flag outright, and the room is evenly split: functions 4, 6, 20 and 23
    // use true, while 7, 17, 21 and 22 use false. A new hole needs the value picked for its own
    // place, not copied from its neighbour.
    line(1); toggle_layer = true;
}

// A wind emitter.
void RoomCC_rm_w3_l2_00_5_PreCreate()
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
void RoomCC_rm_w3_l2_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = true;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Directions are whole numbers from 0 to 3, passed through integer(). In all the autodiggers
    // of this room the off and on values differ, here 3 and 1, so the two states never name the
    // same direction.
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    // Functions 8 to 12 all refer to 114823, which ties five diggers to one instance. The number
    // identifies a placed instance, so if that instance gets another id, all five references must
    // follow.
    line(3); instance = instance_ref(114823);
    // This is false in all eighteen autodiggers of the room. The first level's autodiggers write
    // neither this field nor instance, so a set-up copied from there would lack both lines.
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(114823);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Function 12 carries the same four values. They set up two separate pieces of the same group,
    // so an edit to one does not reach the other.
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(114823);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(114823);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(114823);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(1);
    // The second group starts here: functions 13 to 16 refer to 114833. Its four diggers have four
    // different pairs, off to on: 2 to 1, 3 to 0, 0 to 1 and 1 to 2.
    line(3); instance = instance_ref(114833);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(114833);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(114833);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(114833);
    line(4); pressed_toggles = false;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_00_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// A critter.
void RoomCC_rm_w3_l2_00_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The bounds run from -20 to 0, a span of 20 that lies wholly on the negative side. Functions
    // 30 and 31 give the other two critters the same span; keep the left value below the right
    // one.
    line(1); bounds_left = -20;
    line(2); bounds_right = 0;
}

// A powerline.
void RoomCC_rm_w3_l2_00_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 60;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_00_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = true;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_00_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_00_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_00_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = true;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    // The third group is split up: functions 24 to 26 refer to 114835 here, and 36 and 37 do so
    // again after the fourth group. Changing the id only in this run would leave those two on the
    // old instance.
    line(3); instance = instance_ref(114835);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(114835);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(114835);
    line(4); pressed_toggles = false;
}

// A seal ball.
void RoomCC_rm_w3_l2_00_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // This is a plain number, not an instance_ref like the one a digger uses for its instance. All
    // three seal balls have the same pair of values, so none of them is tied to a placed instance
    // by id here.
    line(1); owning_seal = -4;
    line(2); ignore_owp = false;
}

// A seal ball.
void RoomCC_rm_w3_l2_00_28_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); owning_seal = -4;
    line(2); ignore_owp = false;
}

// A seal ball.
void RoomCC_rm_w3_l2_00_29_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); owning_seal = -4;
    line(2); ignore_owp = false;
}

// A critter.
void RoomCC_rm_w3_l2_00_30_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); bounds_left = -20;
    line(2); bounds_right = 0;
}

// A critter.
void RoomCC_rm_w3_l2_00_31_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); bounds_left = -20;
    line(2); bounds_right = 0;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_32_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    // Functions 32 to 35 form the fourth group, on 114837. Functions 32 and 34 have equal
    // settings, 0 to 1, while 33 goes from 3 to 2 and 35 from 1 to 2.
    line(3); instance = instance_ref(114837);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_33_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(114837);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_34_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(114837);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_35_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(114837);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_36_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    // This goes back to the third group's id, not the 114837 of the four functions above. With 36
    // and 37 that group has five diggers and the same set of direction pairs as the first: 3 to 1,
    // 0 to 1, 0 to 3, and 1 to 2 twice.
    line(3); instance = instance_ref(114835);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_00_37_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(114835);
    line(4); pressed_toggles = false;
}

// A powerline.
void RoomCC_rm_w3_l2_00_38_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 65;
}

} // namespace game
