// The race room of world 1: the backdrop and its effects, the course's
// rails, dig holes, bumpers, blocks, cannon and moving pieces, the flip wall
// on its button, the critters' patrol bounds, the camera zones, the rival's
// take, the finish with its podium and crowd, and the four segment markers
// of the course (1 to 4, one path with no branch).

#include "game/kit/Kit.h"
#include "game/race/rooms/RaceRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w1_b1_00_0_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); v_percent = 1;
}

// The cloud wave.
void RoomCC_rm_w1_b1_00_1_PreCreate()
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

// The decoration layer.
void RoomCC_rm_w1_b1_00_2_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = deco_art;
    line(2); tint = integer(4284887655);
    line(3); scale = 0.5;
}

// The reacting tile layer.
void RoomCC_rm_w1_b1_00_3_PreCreate()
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
void RoomCC_rm_w1_b1_00_4_PreCreate()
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

// A speed-star effect.
void RoomCC_rm_w1_b1_00_5_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); factor = 2;
    line(2); life = 65;
    line(3); rate = 0.1;
}

// A background follower.
void RoomCC_rm_w1_b1_00_6_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lyr = "BackgroundClouds"_s;
    line(2); pull = 0.25;
    line(3); slack = 100;
}

// A background follower.
void RoomCC_rm_w1_b1_00_7_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lyr = "BackgroundTrim"_s;
    line(2); pull = 0.5;
    line(3); slack = 16;
}

// A lock piece.
void RoomCC_rm_w1_b1_00_8_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lock = 20;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_9_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_10_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); edge = 0;
    line(2); fling_angle = 0;
    line(3); rail_accel = 1;
    line(4); sweep = 45;
    line(5); top_speed = 7;
}

// A lock piece.
void RoomCC_rm_w1_b1_00_11_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lock = 20;
}

// A lock piece.
void RoomCC_rm_w1_b1_00_12_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lock = 20;
}

// A corner bumper.
void RoomCC_rm_w1_b1_00_13_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 16;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_14_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 3;
    line(3); lock = 10;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_15_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_16_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
    line(2); lock = 20;
}

// A patrolling critter.
void RoomCC_rm_w1_b1_00_17_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -60;
}

// A patrolling critter.
void RoomCC_rm_w1_b1_00_18_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -20;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_19_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_20_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
    line(3); fling_speed = 7.2111;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_21_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_22_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 6;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_23_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_24_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 6;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_25_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_26_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_27_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_28_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_29_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_30_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 6;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_31_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_32_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A period piece.
void RoomCC_rm_w1_b1_00_33_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); period = 2;
}

// A bounce block.
void RoomCC_rm_w1_b1_00_34_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 1;
}

// A period piece.
void RoomCC_rm_w1_b1_00_35_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); period = 2;
}

// A bounce block.
void RoomCC_rm_w1_b1_00_36_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); offset = 2;
}

// The cannon.
void RoomCC_rm_w1_b1_00_37_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); continuous_turn = true;
    line(2); period = 1;
    line(3); wait_period = 0.3;
}

// A camera shift zone.
void RoomCC_rm_w1_b1_00_38_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); view_direction = integer(3);
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_39_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 6;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_40_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 6;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_41_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_42_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_43_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_44_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 6;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_45_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_46_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_47_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_48_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
    line(2); launch = 6;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_49_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_50_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
}

// A lock piece.
void RoomCC_rm_w1_b1_00_51_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lock = 20;
}

// A corner bumper.
void RoomCC_rm_w1_b1_00_52_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 15;
}

// A corner bumper.
void RoomCC_rm_w1_b1_00_53_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 14;
    line(2); lock = 20;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_54_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_speed = 7.2111;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_55_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_56_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_57_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_58_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A patrolling critter.
void RoomCC_rm_w1_b1_00_59_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -40;
}

// A moving platform.
void RoomCC_rm_w1_b1_00_60_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); distance = -18;
    line(2); move_duration_seconds = 3;
}

// A moving platform.
void RoomCC_rm_w1_b1_00_61_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); distance = -12;
    line(2); move_duration_seconds = 2;
}

// A one-way breakable block.
void RoomCC_rm_w1_b1_00_62_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w1_b1_00_63_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w1_b1_00_64_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A one-way breakable block.
void RoomCC_rm_w1_b1_00_65_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); open = "down"_s;
}

// A patrolling critter.
void RoomCC_rm_w1_b1_00_66_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -30;
}

// A patrolling critter.
void RoomCC_rm_w1_b1_00_67_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -40;
}

// A patrolling critter.
void RoomCC_rm_w1_b1_00_68_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -30;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_69_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_70_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_71_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_72_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_73_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_74_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_75_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_76_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "up"_s;
    line(2); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_77_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "up"_s;
    line(2); exit_dir = "down"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_78_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_79_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w1_b1_00_80_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A grind rail.
void RoomCC_rm_w1_b1_00_81_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); fling_speed = 7.2111;
    line(2); rail_accel = 1;
    line(3); top_speed = 7;
}

// A camera shift zone.
void RoomCC_rm_w1_b1_00_82_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); variable_down_offset = 0;
    line(2); variable_up_offset = -46;
    line(3); variable_x_offset = 28;
    line(4); view_direction = integer(2);
}

// A corner bumper.
void RoomCC_rm_w1_b1_00_83_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lock = 6;
    line(2); launch_spd = 9;
}

// A flip wall.
void RoomCC_rm_w1_b1_00_84_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); button_inst = instance_ref(101991);
    line(2); flip_dir = "up"_s;
    line(3); hinge = "left"_s;
    line(4); mode = "flip"_s;
    line(5); start_shut = true;
    line(6); flip_time = 0.1;
    line(7); hide = false;
}

// A button held for its on-time.
void RoomCC_rm_w1_b1_00_85_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); on_time = 9999;
}

// The rival.
void RoomCC_rm_w1_b1_00_86_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); run = "shadow_rm_w1_b1_s02.csv"_s;
}

// A camera look-at zone.
void RoomCC_rm_w1_b1_00_87_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); blend = 48;
    line(2); blend_y = 0;
    line(3); lock = false;
    line(4); lock_time = 0.4;
    line(5); variable_down_offset = -80;
    line(6); variable_up_offset = 0;
    line(7); variable_x_offset = 0;
    line(8); view_direction = integer(1);
}

// The finish.
void RoomCC_rm_w1_b1_00_88_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); clear_wait = 12;
    line(2); max_wait = 20;
    line(3); tiles_tall = 7;
}

// The podium.
void RoomCC_rm_w1_b1_00_89_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_podium;
    line(2); rise_time = 6;
}

// A crowd member.
void RoomCC_rm_w1_b1_00_90_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_g;
    line(2); flip = true;
    line(3); rise_delay = 1.5;
    line(4); rise_time = 3.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w1_b1_00_91_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_e;
    line(2); flip = true;
    line(3); rise_delay = 2;
    line(4); rise_time = 2.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w1_b1_00_92_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_f;
    line(2); flip = false;
    line(3); rise_delay = 1.5;
    line(4); rise_time = 3.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w1_b1_00_93_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_d;
    line(2); rise_delay = 2;
    line(3); rise_time = 3;
    line(4); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w1_b1_00_94_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_b;
    line(2); flip = true;
    line(3); rise_delay = 1.5;
    line(4); rise_time = 3.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w1_b1_00_95_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_a;
    line(2); flip = true;
    line(3); rise_delay = 1.25;
    line(4); rise_time = 4;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w1_b1_00_96_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_c;
    line(2); rise_delay = 1.25;
    line(3); rise_time = 4;
    line(4); label = "crowd art"_s;
}

// A camera look-at zone.
void RoomCC_rm_w1_b1_00_97_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lock = true;
    line(2); lock_time = 1.5;
    line(3); variable_down_offset = 24;
    line(4); variable_up_offset = 0;
    line(5); variable_x_offset = 0;
    line(6); view_direction = integer(2);
}

// A segment marker.
void RoomCC_rm_w1_b1_00_98_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 1;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w1_b1_00_99_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 2;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w1_b1_00_100_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 3;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w1_b1_00_101_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 4;
    line(2); kind = "seg"_s;
}

} // namespace game
