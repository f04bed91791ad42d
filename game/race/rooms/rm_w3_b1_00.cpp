// The race room of world 3: the backdrop and its effects, eleven segment
// markers with the route keys, holds and rekey places the rival reads, the
// dig holes, breakable blocks, portcullis and flip walls on their buttons,
// bounce blocks and bumpers, straight, curved and moving rails, the pieces
// two trigger buttons drive, parallax props, design notes, the camera zones
// and the finish with its podium and crowd.

#include "game/kit/Kit.h"
#include "game/race/rooms/RaceRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_b1_00_0_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); v_percent = 1;
}

// The cloud wave.
void RoomCC_rm_w3_b1_00_1_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); spd = 0.35;
    line(2); ph = 2.1;
    line(3); erode = 2.5;
    line(4); amp = 2;
    line(5); lyr = "BackgroundClouds"_s;
    line(6); slot = 0;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_2_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 1;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_3_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); keys = "G1=t"_s;
    line(2); seg = 2;
    line(3); vars = "G1=inst_E4060371"_s;
    line(4); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_4_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 3;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_5_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); keys = "C=x"_s;
    line(2); seg = 4;
    line(3); wait = "C=b"_s;
    line(4); lead = 48;
    line(5); vars = "C=inst_FAC4B99B"_s;
    line(6); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_6_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); keys = "F2=u"_s;
    line(2); seg = 5;
    line(3); vars = "F2=inst_16651A32"_s;
    line(4); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_7_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 6;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_8_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 7;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_9_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rate = 1;
    line(2); seg = 8;
    line(3); keys = "R1=t;U=t"_s;
    line(4); vars = "R1=inst_61241173,U=inst_E75E6193"_s;
    line(5); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_10_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); kind = "rekey"_s;
    line(2); seg = 8;
    line(3); vars = "R1=inst_61241173,R2=inst_82882E95"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_11_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 9;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w3_b1_00_12_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); kind = "rekey"_s;
    line(2); seg = 8;
}

// The decoration layer.
void RoomCC_rm_w3_b1_00_13_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = deco_art;
    line(2); tint = integer(4284887655);
    line(3); scale = 0.5;
}

// The reacting tile layer.
void RoomCC_rm_w3_b1_00_14_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); asm_on = true;
    line(2); asm_far = 180;
    line(3); asm_max = 16;
    line(4); asm_near = 64;
    line(5); aura_steps = 3;
    line(6); aura_tint = true;
    line(7); bump_px = 4;
    line(8); aura_amt = 0.66;
    line(9); cycle_spd = 0.75;
    line(10); tint_mode = 1;
}

// A speed-star effect.
void RoomCC_rm_w3_b1_00_15_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); big_scale = 1;
    line(2); big_spr = big_star_art;
    line(3); factor = 2.6;
    line(4); life = 16;
    line(5); max_n = 15;
    line(6); min_spd = 4.5;
    line(7); rate = 0;
    line(8); streak = 0.5;
}

// A background follower.
void RoomCC_rm_w3_b1_00_16_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lyr = "BackgroundClouds"_s;
    line(2); pull = 0.25;
    line(3); slack = 100;
}

// A background follower.
void RoomCC_rm_w3_b1_00_17_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lyr = "BackgroundTrim"_s;
    line(2); pull = 0.5;
    line(3); slack = 16;
}

// A speed-star effect.
void RoomCC_rm_w3_b1_00_18_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); factor = 2;
    line(2); life = 65;
    line(3); rate = 0.1;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_19_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 5;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_20_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_21_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch = 7;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_22_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_23_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); enter_dir = "left"_s;
    line(3); launch = 7;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_24_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "down"_s;
    line(2); pop_in = true;
}

// The rival.
void RoomCC_rm_w3_b1_00_25_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); run = "shadow_rm_w1_b1_s02.csv"_s;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_26_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); blend = 48;
    line(2); lock = false;
    line(3); lock_time = 0.4;
    line(4); view_direction = integer(1);
    line(5); variable_x_offset = 0;
    line(6); blend_y = 0;
    line(7); variable_up_offset = 0;
    line(8); variable_down_offset = -80;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_27_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_28_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_29_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_30_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_31_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_32_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_33_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_34_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "left"_s;
}

// The portcullis.
void RoomCC_rm_w3_b1_00_35_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); button_inst = instance_ref(113373);
    line(2); delay = 0.25;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_36_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 20;
    line(2); top_speed = 6;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_37_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 0;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_38_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = -0.5;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_39_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 2.5;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_40_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 0.5;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_41_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 1;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_42_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 1.5;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_43_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 1.5;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_44_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 2;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_45_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_up_offset = 0;
    line(2); variable_x_offset = 0;
    line(3); view_direction = integer(1);
    line(4); variable_down_offset = -8;
    line(5); blend_y = 32;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_46_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_up_offset = 0;
    line(2); variable_x_offset = 0;
    line(3); view_direction = integer(1);
    line(4); variable_down_offset = -24;
    line(5); blend_y = 40;
}

// A flip wall.
void RoomCC_rm_w3_b1_00_47_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); button_inst = instance_ref(113428);
    line(2); flip_dir = "up"_s;
    line(3); hinge = "right"_s;
    line(4); hide = true;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_48_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 33;
    line(2); top_speed = 6;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_49_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_up_offset = 0;
    line(2); variable_x_offset = 0;
    line(3); view_direction = integer(1);
    line(4); blend_y = 32;
    line(5); variable_down_offset = -8;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_50_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 20;
    line(2); top_speed = 6;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_51_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_52_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_53_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_54_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_55_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_56_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_57_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_58_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A camera shift zone.
void RoomCC_rm_w3_b1_00_59_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_up_offset = 0;
    line(2); variable_x_offset = 0;
    line(3); view_direction = integer(1);
    line(4); variable_down_offset = 0;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_60_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_up_offset = 0;
    line(2); variable_x_offset = 0;
    line(3); view_direction = integer(1);
    line(4); variable_down_offset = 15;
    line(5); blend_y = 32;
}

// A piece its trigger button drives.
void RoomCC_rm_w3_b1_00_61_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); trigger_button = instance_ref(113571);
}

// A button held for its on-time.
void RoomCC_rm_w3_b1_00_62_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); on_time = 9999;
}

// A piece its trigger button drives.
void RoomCC_rm_w3_b1_00_63_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); trigger_button = instance_ref(113519);
}

// A piece its trigger button drives.
void RoomCC_rm_w3_b1_00_64_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); trigger_button = instance_ref(113571);
}

// A design note.
void RoomCC_rm_w3_b1_00_65_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); text = "the button to the right here opens a shortcut for someone still up top of this, and the chain reaction causes a forced delay for the leader."_s;
}

// A piece its trigger button drives.
void RoomCC_rm_w3_b1_00_66_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); trigger_button = instance_ref(113519);
}

// A piece its trigger button drives.
void RoomCC_rm_w3_b1_00_67_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); trigger_button = instance_ref(113571);
}

// A camera shift zone.
void RoomCC_rm_w3_b1_00_68_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_down_offset = 15;
    line(2); variable_up_offset = 0;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(1);
}

// A parallax prop.
void RoomCC_rm_w3_b1_00_69_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); cam_factor = 1.7;
}

// A parallax prop.
void RoomCC_rm_w3_b1_00_70_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); cam_factor = 2;
}

// A parallax prop.
void RoomCC_rm_w3_b1_00_71_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); cam_factor = 1.7;
}

// A parallax prop.
void RoomCC_rm_w3_b1_00_72_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); cam_factor = 2.5;
}

// A parallax prop.
void RoomCC_rm_w3_b1_00_73_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); cam_factor = 1.3;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_74_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_75_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_76_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_77_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_78_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_79_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_80_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_81_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_82_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_83_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_84_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A piece its trigger button drives.
void RoomCC_rm_w3_b1_00_85_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); trigger_button = instance_ref(113571);
}

// A grind rail.
void RoomCC_rm_w3_b1_00_86_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 33;
    line(2); top_speed = 6;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_87_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_down_offset = -8;
    line(2); variable_up_offset = 0;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(1);
    line(5); blend_y = 21;
}

// A camera shift zone.
void RoomCC_rm_w3_b1_00_88_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_down_offset = -8;
    line(2); variable_up_offset = 0;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(1);
}

// A bounce block.
void RoomCC_rm_w3_b1_00_89_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); period = 0;
    line(2); shape = "square"_s;
    line(3); fly = 20;
    line(4); min_spd = 12;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_90_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); period = 0;
    line(2); shape = "square"_s;
    line(3); fly = 20;
    line(4); min_spd = 13;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_91_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fly = 20;
    line(2); period = 0;
    line(3); shape = "square"_s;
    line(4); min_spd = 12;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_92_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fly = 20;
    line(2); period = 0;
    line(3); shape = "square"_s;
    line(4); min_spd = 12;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_93_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fly = 20;
    line(2); period = 0;
    line(3); shape = "square"_s;
    line(4); min_spd = 12;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_94_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fly = 20;
    line(2); period = 0;
    line(3); shape = "square"_s;
    line(4); min_spd = 12;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_95_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 2;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_96_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 2;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_97_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 1;
}

// A bounce block.
void RoomCC_rm_w3_b1_00_98_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 1;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_99_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_100_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
    line(3); fling_speed = 10;
    line(4); fling_angle = 0;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_101_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 33;
    line(2); fling_speed = 7.2111;
    line(3); rail_accel = 1;
    line(4); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_102_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 33;
    line(2); fling_speed = 9;
    line(3); rail_accel = 1;
    line(4); top_speed = 7;
}

// A camera shift zone.
void RoomCC_rm_w3_b1_00_103_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_down_offset = -8;
    line(2); variable_up_offset = 0;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(1);
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_104_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_105_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A one-way breakable block.
void RoomCC_rm_w3_b1_00_106_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "right"_s;
}

// A corner bumper.
void RoomCC_rm_w3_b1_00_107_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 15;
}

// A corner bumper.
void RoomCC_rm_w3_b1_00_108_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 15;
}

// A corner bumper.
void RoomCC_rm_w3_b1_00_109_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 15;
    line(2); lock = 12;
}

// A flip wall.
void RoomCC_rm_w3_b1_00_110_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); button_inst = instance_ref(113801);
    line(2); flip_time = 0.2;
    line(3); shove_x = 13.9;
    line(4); shove_y = 12.5;
}

// A button held for its on-time.
void RoomCC_rm_w3_b1_00_111_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); on_time = 9999;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_112_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "up"_s;
    line(2); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_113_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "up"_s;
    line(2); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_114_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
    line(3); launch = 7;
}

// A directional dig hole.
void RoomCC_rm_w3_b1_00_115_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "up"_s;
    line(2); exit_dir = "down"_s;
    line(3); draw_special_hole = false;
    line(4); pop_in = true;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_116_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_117_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_118_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_119_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_speed = 7;
}

// A design note.
void RoomCC_rm_w3_b1_00_120_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); text = "three paths forward here, hit the hidden button, which flips you up and makes you bounce on the corner bumpers to the top, dig up through the center (which currently doesnt work), or if the thing has already been flipped, take the tunnel under the flip wall."_s;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_121_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_down_offset = -8;
    line(2); variable_up_offset = 0;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(1);
    line(5); blend_y = 36;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_122_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_123_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); sweep = 90;
    line(3); rail_accel = 1;
    line(4); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_124_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); fling_angle = 0;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_125_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); sweep = 90;
    line(3); rail_accel = 1;
    line(4); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_126_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); sweep = -180;
    line(3); rail_accel = 1;
    line(4); top_speed = 7;
    line(5); edge = 1;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_127_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_128_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); sweep = 360;
    line(4); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_129_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_130_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
    line(3); slope_grav = 0.15;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_131_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); sweep = -360;
    line(4); top_speed = 7;
    line(5); edge = 1;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_132_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); sweep = -90;
    line(4); edge = 1;
    line(5); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_133_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); sweep = -180;
    line(4); top_speed = 7;
    line(5); edge = 1;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_134_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); sweep = 180;
    line(4); top_speed = 7;
    line(5); edge = 0;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_135_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_136_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); sweep = 90;
    line(4); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_137_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); sweep = 180;
    line(4); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_138_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A design note.
void RoomCC_rm_w3_b1_00_139_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); text = "if you are in the lead, velocity should take the rail you didnt choose. also one of these rails is faster than the other but i dont know which lol."_s;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_140_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_141_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
    line(3); slope_grav = 0.15;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_142_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); blend = 60;
    line(2); blend_y = 60;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(2);
    line(5); variable_down_offset = 8;
    line(6); variable_up_offset = 36;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_143_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 0;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_144_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 0;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_145_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_angle = 0;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_146_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 48;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
    line(4); move_duration_seconds = 5;
    line(5); movement_axis = integer(1);
    line(6); distance = 36;
    line(7); trigger_type = integer(2);
    line(8); button_inst = instance_ref(113965);
    line(9); ignore_cull_test = true;
    line(10); sweep = 3600;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_147_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); distance = 36;
    line(2); move_duration_seconds = 5;
    line(3); movement_axis = integer(1);
    line(4); radius = 48;
    line(5); rail_accel = 1;
    line(6); top_speed = 7;
    line(7); trigger_type = integer(2);
    line(8); button_inst = instance_ref(113966);
    line(9); ignore_cull_test = true;
    line(10); sweep = 3600;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_148_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); blend = 60;
    line(2); blend_y = 60;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(2);
    line(5); variable_down_offset = 8;
    line(6); variable_up_offset = 36;
}

// A corner bumper.
void RoomCC_rm_w3_b1_00_149_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 15;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_150_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_scale = 0.65;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_151_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_scale = 0.65;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_152_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_scale = 0.65;
    line(2); radius = 48;
    line(3); rail_accel = 1;
    line(4); sweep = 90;
    line(5); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w3_b1_00_153_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_scale = 0.65;
    line(2); radius = 48;
    line(3); rail_accel = 1;
    line(4); sweep = -90;
    line(5); top_speed = 7;
    line(6); fling_angle = 25;
    line(7); fling_speed = 13.5;
    line(8); grab_angle = 30;
}

// A design note.
void RoomCC_rm_w3_b1_00_154_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); text = "flying up and punching the bricks is the faster path(i think), or you miss it drop and grind."_s;
}

// A camera shift zone.
void RoomCC_rm_w3_b1_00_155_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_x_offset = 28;
    line(2); view_direction = integer(2);
    line(3); variable_down_offset = 0;
    line(4); variable_up_offset = -46;
}

// A camera shift zone.
void RoomCC_rm_w3_b1_00_156_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_down_offset = -8;
    line(2); variable_up_offset = 0;
    line(3); variable_x_offset = 0;
    line(4); view_direction = integer(1);
}

// The finish.
void RoomCC_rm_w3_b1_00_157_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); max_wait = 20;
    line(2); tiles_tall = 7;
    line(3); clear_wait = 12;
}

// The podium.
void RoomCC_rm_w3_b1_00_158_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rise_time = 6;
    line(2); art = spr_race_podium;
}

// A crowd member.
void RoomCC_rm_w3_b1_00_159_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_g;
    line(2); rise_time = 3.5;
    line(3); flip = true;
    line(4); rise_delay = 1.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w3_b1_00_160_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_e;
    line(2); flip = true;
    line(3); rise_time = 2.5;
    line(4); rise_delay = 2;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w3_b1_00_161_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_f;
    line(2); rise_time = 3.5;
    line(3); flip = false;
    line(4); rise_delay = 1.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w3_b1_00_162_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_d;
    line(2); rise_time = 3;
    line(3); rise_delay = 2;
    line(4); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w3_b1_00_163_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_b;
    line(2); flip = true;
    line(3); rise_time = 3.5;
    line(4); rise_delay = 1.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w3_b1_00_164_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_a;
    line(2); flip = true;
    line(3); rise_time = 4;
    line(4); rise_delay = 1.25;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w3_b1_00_165_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_c;
    line(2); rise_time = 4;
    line(3); rise_delay = 1.25;
    line(4); label = "crowd art"_s;
}

// A camera look-at zone.
void RoomCC_rm_w3_b1_00_166_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lock = true;
    line(2); variable_down_offset = 24;
    line(3); variable_up_offset = 0;
    line(4); variable_x_offset = 0;
    line(5); view_direction = integer(2);
    line(6); lock_time = 1.5;
}

} // namespace game
