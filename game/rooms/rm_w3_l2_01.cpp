// World 3's second level, part 01: the exit to part 02, the parallax set-up,
// wind emitters, nine powerlines, auto dig holes, fourteen autodiggers in
// four trigger groups, two critters, a piece on a trigger and a button held
// for ever.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The exit, to the next part.
void RoomCC_rm_w3_l2_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The middle link of the chain: part 00 names this room as its next, and this exit passes on
    // to part 02.
    line(1); next_room = rm_w3_l2_02;
}

// The parallax control.
void RoomCC_rm_w3_l2_01_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The same two values as in part 00, written again because each room sets up its own parallax
    // control.
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// A wind emitter.
void RoomCC_rm_w3_l2_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Six emitters in this room, functions 2 to 5, 38 and 40, have these same nine values, which
    // also match the two in part 00. Tuning the wind for the whole level therefore means eight
    // edits. The last two stand far from the first four and are easy to miss.
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    // The type goes through integer(), as the directions do, while the count above it is a bare
    // number. Keep that form when copying an emitter.
    line(5); emitter_type = integer(2);
    line(6); min_speed = 3;
    line(7); max_speed = 5;
    // The ramp is one fifth of the limit on the next line, the same proportion as the 0.5 and 2.5
    // of the first level. Scale both together to keep it.
    line(8); spd_ramp = 1;
    line(9); spd_max = 5;
}

// A wind emitter.
void RoomCC_rm_w3_l2_01_3_PreCreate()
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

// A wind emitter.
void RoomCC_rm_w3_l2_01_4_PreCreate()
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

// A wind emitter.
void RoomCC_rm_w3_l2_01_5_PreCreate()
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

// A powerline.
void RoomCC_rm_w3_l2_01_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The lines hang much flatter here than in part 00: five of the nine use 20, and the rest use
    // 8, 8, 18 and 30. Even the deepest, 30, is half the smallest sag there, 60.
    line(1); sag = 20;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Functions 7, 8, 18 and 26 use true, and 19, 23, 24 and 25 use false. The flags do not
    // alternate with the order of the functions, so the value cannot be worked out from a hole's
    // position in the list.
    line(1); toggle_layer = true;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = true;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Functions 9 to 12 repeat the direction pairs of functions 9 to 12 in part 00, in the same
    // order: 0 to 1, 1 to 2, 0 to 3, 1 to 2. Only the instance they refer to is different.
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    // The first of four groups, with four diggers on 115066. The ids of part 00 do not occur in
    // this room, so diggers copied from there need a new reference.
    line(3); instance = instance_ref(115066);
    // False in all fourteen autodiggers here, as in part 00, so the groups differ only in their
    // directions and in the instance they refer to.
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(115066);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(115066);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(115066);
    line(4); pressed_toggles = false;
}

// A powerline.
void RoomCC_rm_w3_l2_01_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 20;
}

// A powerline.
void RoomCC_rm_w3_l2_01_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The smallest sag of the level, shared with function 16; function 15 between them goes back
    // to 20.
    line(1); sag = 8;
}

// A powerline.
void RoomCC_rm_w3_l2_01_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 20;
}

// A powerline.
void RoomCC_rm_w3_l2_01_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 8;
}

// A powerline.
void RoomCC_rm_w3_l2_01_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 18;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = true;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    // The smallest group: only functions 20 and 21 refer to 115071, with the pairs 0 to 1 and 1 to
    // 2.
    line(3); instance = instance_ref(115071);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(115071);
    line(4); pressed_toggles = false;
}

// A critter.
void RoomCC_rm_w3_l2_01_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Only the left bound is written here, unlike in part 00, where each critter also gets a right
    // bound of 0. The right bound is left at whatever value the object has without this function.
    line(1); bounds_left = -16;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = false;
}

// An auto dig hole.
void RoomCC_rm_w3_l2_01_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); toggle_layer = true;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(1);
    // Functions 27 to 30 form the third group, on 115076. The first two mirror each other in part:
    // one goes from 2 to 1 and the other from 1 to 0, each one step down, while the last two go
    // up, 0 to 3 and 1 to 2.
    line(3); instance = instance_ref(115076);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_28_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(115076);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_29_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(115076);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_30_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(115076);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_31_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    // The fourth group follows straight after the third, with nothing but the id to mark the
    // border: functions 31 to 34 refer to 115078. Check this number before moving or copying a
    // digger near the border.
    line(3); instance = instance_ref(115078);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_32_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(115078);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_33_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(115078);
    line(4); pressed_toggles = false;
}

// An autodigger.
void RoomCC_rm_w3_l2_01_34_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // This is the reverse of the group's first digger, function 31, which goes from 0 to 1.
    // Swapping the two values by mistake would make both diggers the same.
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(115078);
    line(4); pressed_toggles = false;
}

// A critter.
void RoomCC_rm_w3_l2_01_35_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Three times the reach of the room's other critter, which has -16. Here too the right bound
    // is not written.
    line(1); bounds_left = -48;
}

// A powerline.
void RoomCC_rm_w3_l2_01_36_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 20;
}

// A powerline.
void RoomCC_rm_w3_l2_01_37_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); sag = 20;
}

// A wind emitter.
void RoomCC_rm_w3_l2_01_38_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The fifth copy of the wind settings, kept equal to functions 2 to 5 by hand.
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

// A powerline.
void RoomCC_rm_w3_l2_01_39_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The deepest sag in this room; the two powerlines just before it, functions 36 and 37, use
    // 20.
    line(1); sag = 30;
}

// A wind emitter.
void RoomCC_rm_w3_l2_01_40_PreCreate()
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

// A piece on a trigger.
void RoomCC_rm_w3_l2_01_41_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The link goes through trigger_button, not through the instance field that the autodiggers
    // use. Its id, 115217, is also none of the four that the digger groups refer to, so this piece
    // stands apart from them.
    line(1); trigger_button = instance_ref(115217);
}

// A piece held on for ever.
void RoomCC_rm_w3_l2_01_42_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // No finite time reaches infinity, so a countdown from this value never runs out. The first
    // level's parts 00 and 01 use the same setting, also alongside pieces that have a
    // trigger_button.
    line(1); on_time = infinity;
}

} // namespace game
