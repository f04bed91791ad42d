// The race room of world 2: the backdrop and its effects, the water
// surfaces and their warbling edges, arcs and grind rails, water blowers,
// dig holes, the cannon and corner bumpers, the critters' patrol bounds, the
// camera zones, the rival's take, two segment markers and the finish with
// its podium and crowd.

#include "game/kit/Kit.h"
#include "game/race/rooms/RaceRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w2_b1_00_0_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The setup functions take no arguments and return nothing; they act only by assigning to
    // names brought into scope by the using-directives. Each assignment follows a line() call on
    // the same row, numbered from 1 within its function, so inserting one means renumbering those
    // after it. Below, "setup 6" means the function with 6 before PreCreate in its name. Setups 0
    // to 7 carry the same values as setups 0 to 7 of the world 1 room, so a change to this
    // backdrop must be made in both places if the rooms are to keep matching.
    line(1); v_percent = 1;
}

// The cloud wave.
void RoomCC_rm_w2_b1_00_1_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // All six right-hand sides are constants and none reads another field, so the result does not
    // depend on the order of the assignments.
    line(1); spd = 0.35;
    line(2); ph = 2.1;
    line(3); erode = 2.5;
    line(4); amp = 2;
    // Setup 6 names this same layer, so renaming the layer means changing both strings. The
    // compiler cannot check the text, and a misspelling would still build.
    line(5); lyr = "BackgroundClouds"_s;
    line(6); slot = 0;
}

// The decoration layer.
void RoomCC_rm_w2_b1_00_2_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The art is given as an identifier rather than quoted text, so a wrong name here stops the
    // build, unlike the layer names in the neighbouring setups.
    line(1); art = deco_art;
    // This value is above 2147483647, the largest signed 32-bit integer, though it fits in 32
    // unsigned bits. Where int has 32 bits the literal therefore takes a wider type before
    // integer() receives it, and passing it through a plain int would not preserve it.
    line(2); tint = integer(4284887655);
    line(3); scale = 0.5;
}

// The reacting tile layer.
void RoomCC_rm_w2_b1_00_3_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The asm_ settings are split around each other: the switch comes first, then the far value,
    // the maximum and the near value. Read all four together before changing one.
    line(1); asm_on = true;
    line(2); asm_far = 180;
    line(3); asm_max = 16;
    // The near value, 64, is below the far value of 180 assigned two rows earlier, which leaves a
    // span of 116 between them. Keep near below far when tuning either one.
    line(4); asm_near = 64;
    line(5); aura_steps = 3;
    line(6); aura_tint = true;
    line(7); bump_px = 4;
    // This amount is a fraction below 1, while aura_steps above it is a whole count of 3, so the
    // two are not on the same scale.
    line(8); aura_amt = 0.66;
    line(9); cycle_spd = 0.75;
    line(10); tint_mode = 1;
}

// A speed-star effect.
void RoomCC_rm_w2_b1_00_4_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Two speed-star setups follow each other and share their type of effect but not their tuning.
    // This one writes eight fields, and the next writes only factor, life and rate.
    line(1); big_scale = 1;
    line(2); big_spr = big_star_art;
    line(3); factor = 2.6;
    line(4); life = 16;
    line(5); max_n = 15;
    line(6); min_spd = 4.5;
    // The rate is written as an explicit zero here, against 0.1 in the next setup. Removing the
    // row would leave whatever value the field already held, which need not be zero.
    line(7); rate = 0;
    line(8); streak = 0.5;
}

// A speed-star effect.
void RoomCC_rm_w2_b1_00_5_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // This effect has a smaller factor than the one before (2 against 2.6) but a life about four
    // times as long (65 against 16). Its cap, minimum speed and streak are not touched here.
    line(1); factor = 2;
    line(2); life = 65;
    line(3); rate = 0.1;
}

// A background follower.
void RoomCC_rm_w2_b1_00_6_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // This is the layer that the cloud wave in setup 1 also names, so two separate pieces are
    // configured against the same clouds.
    line(1); lyr = "BackgroundClouds"_s;
    // Compared with the trim follower in the next setup, the clouds get half the pull (0.25
    // against 0.5) and just over six times the slack (100 against 16). The two layers are
    // therefore tuned apart, and copying one pair of values over the other would remove that
    // difference.
    line(2); pull = 0.25;
    line(3); slack = 100;
}

// A background follower.
void RoomCC_rm_w2_b1_00_7_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); lyr = "BackgroundTrim"_s;
    line(2); pull = 0.5;
    line(3); slack = 16;
}

// A water surface.
void RoomCC_rm_w2_b1_00_8_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Setups 8 to 10 are the water surfaces here that write a radius, all with 80. They differ in
    // the sign of sweep: -90 in setups 8 and 9, and 90 in setup 10.
    line(1); radius = 80;
    line(2); skim_top = true;
    line(3); sweep = -90;
}

// A water surface.
void RoomCC_rm_w2_b1_00_9_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 80;
    line(2); skim_top = true;
    line(3); sweep = -90;
}

// A water surface.
void RoomCC_rm_w2_b1_00_10_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 80;
    line(2); skim_top = true;
    // The sign is the only difference from the two surfaces before it, so dropping or adding a
    // minus here changes the direction of the sweep and not its size.
    line(3); sweep = 90;
}

// An arc piece.
void RoomCC_rm_w2_b1_00_11_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The length of an arc grows with radius times sweep, here 120 × 90 = 10800. The arc in setup
    // 29 reaches the same product with other numbers.
    line(1); radius = 120;
    line(2); sweep = 90;
}

// An arc piece.
void RoomCC_rm_w2_b1_00_12_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 120;
    // Same radius and size of sweep as setup 11, with the opposite sign, so this arc has the same
    // length but turns the other way.
    line(2); sweep = -90;
}

// A water surface.
void RoomCC_rm_w2_b1_00_13_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Setups 13 to 18 write only the flags they need to change, and the remaining sides keep what
    // they held before the call. Setups 76 to 102 instead write all four warble flags, so their
    // result does not lean on earlier values.
    line(1); warble_bottom = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_14_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); skim_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_15_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Only the right edge is switched off. Nothing here states what the other three edges do, so a
    // change to their earlier values would show on this surface.
    line(1); warble_right = false;
}

// A water surface.
void RoomCC_rm_w2_b1_00_16_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Both side edges are switched on together, while top and bottom are left alone. Compare
    // setups 78, 79 and 99, which give the sides the same values but also switch top and bottom
    // off explicitly.
    line(1); warble_right = true;
    line(2); warble_left = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_17_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // This is the mirror of setup 15: the left edge is switched off instead of the right, and
    // again the other three are not written.
    line(1); warble_left = false;
}

// A water surface.
void RoomCC_rm_w2_b1_00_18_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); skim_top = true;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_19_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Every grind rail in this room gets this same pair, an acceleration of 1 and a top speed of
    // 7, and each has its own copy of the numbers. There is no shared constant, so retuning the
    // rails means editing setups 19 to 23, 31, 37 to 39 and 61 to 68.
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_20_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_21_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_22_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_23_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A directional dig hole.
void RoomCC_rm_w2_b1_00_24_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Only the exit side is chosen for this hole and the next one, and enter_dir keeps its earlier
    // value. Setups 74 and 75 write both sides.
    line(1); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w2_b1_00_25_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); exit_dir = "right"_s;
}

// An arc piece.
void RoomCC_rm_w2_b1_00_26_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Setups 26 to 28 repeat the values of setup 12 exactly: radius 120 and a negative sweep.
    line(1); radius = 120;
    line(2); sweep = -90;
}

// An arc piece.
void RoomCC_rm_w2_b1_00_27_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 120;
    line(2); sweep = -90;
}

// An arc piece.
void RoomCC_rm_w2_b1_00_28_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); radius = 120;
    line(2); sweep = -90;
}

// An arc piece.
void RoomCC_rm_w2_b1_00_29_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Half the radius and twice the sweep of the other arcs in this room, so the length stays
    // equal: 60 × 180 = 10800, the same as 120 × 90. Changing one of the two numbers alone would
    // break that match.
    line(1); radius = 60;
    line(2); sweep = 180;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_30_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The critters here have only their left bound written, always as a negative number. The right
    // bound is not set by these functions, so widening a patrol on that side takes an extra
    // assignment.
    line(1); bounds_left = -40;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_31_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A water blower.
void RoomCC_rm_w2_b1_00_32_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Seventeen of the eighteen water blowers use this 0.18, written out separately in each setup.
    // Setup 55 is the exception, so a blanket replacement of 0.18 will not reach it.
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_33_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_34_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_35_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_36_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // This is the largest left bound in the room, 100 against the 40 that most critters here use.
    line(1); bounds_left = -100;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_37_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_38_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_39_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_40_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Twice the usual 40, and second only to the 100 in setup 36.
    line(1); bounds_left = -80;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_41_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -40;
}

// A water blower.
void RoomCC_rm_w2_b1_00_42_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_43_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_44_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_45_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_46_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -40;
}

// A water blower.
void RoomCC_rm_w2_b1_00_47_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_48_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_49_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_50_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_51_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_52_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -40;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_53_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The smallest left bound in the room, less than half of the common 40.
    line(1); bounds_left = -18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_54_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_55_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The one blower with a stronger increment: 0.3 is about 1.67 times the 0.18 of the others.
    // Keep it apart when the rest are retuned together.
    line(1); tumbo_speed_incr = 0.3;
}

// A water blower.
void RoomCC_rm_w2_b1_00_56_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_57_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A water blower.
void RoomCC_rm_w2_b1_00_58_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); tumbo_speed_incr = 0.18;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_59_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -40;
}

// A patrolling critter.
void RoomCC_rm_w2_b1_00_60_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); bounds_left = -40;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_61_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_62_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_63_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_64_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
    // This is the only rail in the room that writes a fling angle. The zero is an explicit
    // setting, so deleting the row is not the same as keeping it: the field would fall back to its
    // earlier value.
    line(3); fling_angle = 0;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_65_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    // This is the only rail in this room with a sweep, and it is negative. Water surfaces and arcs
    // use a field of the same name, so a search for sweep finds all three kinds of piece.
    line(2); sweep = -90;
    line(3); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_66_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_67_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// A grind rail.
void RoomCC_rm_w2_b1_00_68_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); rail_accel = 1;
    line(2); top_speed = 7;
}

// The cannon.
void RoomCC_rm_w2_b1_00_69_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The cannon has the same three values as the one in the world 1 room. The wait of 0.3 is a
    // separate field and is not contained in the period of 1.
    line(1); continuous_turn = true;
    line(2); period = 1;
    line(3); wait_period = 0.3;
}

// A corner bumper.
void RoomCC_rm_w2_b1_00_70_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The first two bumpers launch at 25 and the third at 14, while all three share a lock of 12.
    // The launch speed is thus what sets them apart.
    line(1); launch_spd = 25;
    // Here lock is a number, but the camera look-at zones in setups 104 and 114 assign true or
    // false to a field of the same name. Check which kind of piece a setup belongs to before
    // copying a lock row.
    line(2); lock = 12;
}

// A corner bumper.
void RoomCC_rm_w2_b1_00_71_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 25;
    line(2); lock = 12;
}

// A corner bumper.
void RoomCC_rm_w2_b1_00_72_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); launch_spd = 14;
    line(2); lock = 12;
}

// A camera shift zone.
void RoomCC_rm_w2_b1_00_73_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The zero is written out rather than left unset, so this zone does not depend on the earlier
    // value of its downward offset. Only the upward and sideways offsets are non-zero.
    line(1); variable_down_offset = 0;
    line(2); variable_up_offset = -46;
    line(3); variable_x_offset = 28;
    // The direction goes through integer() in each camera setup, while the offsets are plain
    // numbers. Keep the wrapper when changing the value.
    line(4); view_direction = integer(2);
}

// A directional dig hole.
void RoomCC_rm_w2_b1_00_74_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Enter and exit are opposite sides here, and setup 75 is the same pair reversed. When turning
    // a hole around, swap both strings, since changing one alone would give it the same side
    // twice.
    line(1); enter_dir = "right"_s;
    line(2); exit_dir = "left"_s;
}

// A directional dig hole.
void RoomCC_rm_w2_b1_00_75_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); enter_dir = "left"_s;
    line(2); exit_dir = "right"_s;
}

// A water surface.
void RoomCC_rm_w2_b1_00_76_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // From here to setup 102 each water surface states all four edges. The order of the rows
    // varies between setups without changing the outcome, because each row writes a different
    // flag. Setups 80, 91 and 96 end with the same combination as this one: everything on except
    // the left.
    line(1); warble_left = false;
    line(2); warble_top = true;
    line(3); warble_bottom = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_77_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // All four edges are on. Setups 82 to 85 and 92 give the same result, some of them with the
    // rows in another order.
    line(1); warble_bottom = true;
    line(2); warble_left = true;
    line(3); warble_right = true;
    line(4); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_78_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_left = true;
    line(2); warble_right = true;
    // Top and bottom are off and both sides on, as in setups 79 and 99. Setups 89, 90 and 101 are
    // the exact reverse.
    line(3); warble_bottom = false;
    line(4); warble_top = false;
}

// A water surface.
void RoomCC_rm_w2_b1_00_79_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_left = true;
    line(2); warble_right = true;
    line(3); warble_bottom = false;
    line(4); warble_top = false;
}

// A water surface.
void RoomCC_rm_w2_b1_00_80_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_left = false;
    line(2); warble_top = true;
    line(3); warble_right = true;
    line(4); warble_bottom = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_81_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Everything on except the right edge, which setups 88 and 95 repeat. It mirrors the group
    // that leaves out the left edge.
    line(1); warble_right = false;
    line(2); warble_top = true;
    line(3); warble_left = true;
    line(4); warble_bottom = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_82_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_top = true;
    line(2); warble_bottom = true;
    line(3); warble_left = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_83_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_left = true;
    line(2); warble_right = true;
    line(3); warble_top = true;
    line(4); warble_bottom = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_84_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = true;
    line(2); warble_left = true;
    line(3); warble_right = true;
    line(4); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_85_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = true;
    line(2); warble_left = true;
    line(3); warble_right = true;
    line(4); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_86_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The skim flag is separate from the warble flags, so this surface can have its top marked for
    // both. Setup 87 and setup 102 also combine the two.
    line(1); skim_top = true;
    line(2); warble_bottom = true;
    line(3); warble_left = true;
    line(4); warble_top = true;
    line(5); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_87_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); skim_top = true;
    // A sweep is given without a radius, unlike setups 8 to 10, which write both. The radius used
    // with it is whatever the field already held.
    line(2); sweep = -90;
    line(3); warble_bottom = true;
    line(4); warble_left = true;
    line(5); warble_right = true;
    line(6); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_88_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_right = false;
    line(2); warble_top = true;
    line(3); warble_left = true;
    line(4); warble_bottom = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_89_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = true;
    // Both sides are off while top and bottom stay on, so only the horizontal edges warble.
    line(2); warble_left = false;
    line(3); warble_right = false;
    line(4); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_90_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = true;
    line(2); warble_left = false;
    line(3); warble_right = false;
    line(4); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_91_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_left = false;
    line(2); warble_top = true;
    line(3); warble_bottom = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_92_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_top = true;
    line(2); warble_bottom = true;
    line(3); warble_left = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_93_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The bottom edge alone is off, as in setup 98.
    line(1); warble_bottom = false;
    line(2); warble_left = true;
    line(3); warble_top = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_94_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = false;
    line(2); warble_left = true;
    // Two neighbouring edges are off here, bottom and right. Setup 97 is the left-hand
    // counterpart, with bottom and left off.
    line(3); warble_right = false;
    line(4); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_95_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_right = false;
    line(2); warble_top = true;
    line(3); warble_bottom = true;
    line(4); warble_left = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_96_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_left = false;
    line(2); warble_top = true;
    line(3); warble_bottom = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_97_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = false;
    line(2); warble_left = false;
    line(3); warble_top = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_98_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = false;
    line(2); warble_top = true;
    line(3); warble_left = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_99_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_bottom = false;
    line(2); warble_top = false;
    line(3); warble_left = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_100_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The only surface in the room that turns off the top edge alone. Setups 78, 79 and 99 turn it
    // off together with the bottom.
    line(1); warble_top = false;
    line(2); warble_bottom = true;
    line(3); warble_left = true;
    line(4); warble_right = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_101_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); warble_left = false;
    line(2); warble_right = false;
    line(3); warble_bottom = true;
    line(4); warble_top = true;
}

// A water surface.
void RoomCC_rm_w2_b1_00_102_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The four edges match setup 97, with bottom and left off, and the skim flag is the one
    // addition.
    line(1); skim_top = true;
    line(2); warble_bottom = false;
    line(3); warble_left = false;
    line(4); warble_right = true;
    line(5); warble_top = true;
}

// The rival.
void RoomCC_rm_w2_b1_00_103_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); run = "shadow_rm_w1_b1_s02.csv"_s;
}

// A camera look-at zone.
void RoomCC_rm_w2_b1_00_104_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // This zone writes both blend values, 48 and an explicit 0 for the vertical one. The look-at
    // zone in setup 114 writes neither.
    line(1); blend = 48;
    line(2); blend_y = 0;
    line(3); lock = false;
    // A lock time is stored even though lock is false on the row above, so turning the lock on
    // later would bring a value of 0.4 with it unless this row changes too.
    line(4); lock_time = 0.4;
    line(5); variable_down_offset = -80;
    line(6); variable_up_offset = 0;
    line(7); variable_x_offset = 0;
    line(8); view_direction = integer(1);
}

// The finish.
void RoomCC_rm_w2_b1_00_105_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // The clear wait of 12 lies below the maximum wait of 20, leaving a margin of 8. Keep that
    // order when adjusting either value.
    line(1); clear_wait = 12;
    line(2); max_wait = 20;
    line(3); tiles_tall = 7;
}

// The podium.
void RoomCC_rm_w2_b1_00_106_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_podium;
    // The podium's 6 is larger than the delay and rise time added together for any crowd member
    // below, where the highest sum is 1.25 + 4 = 5.25.
    line(2); rise_time = 6;
}

// A crowd member.
void RoomCC_rm_w2_b1_00_107_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_g;
    line(2); flip = true;
    // Delay and rise time are tuned as a pair: 1.5 + 3.5 = 5 here, and the same sum in setups 109,
    // 110 and 111. To start a member later without moving that sum, shorten the rise by the same
    // amount.
    line(3); rise_delay = 1.5;
    line(4); rise_time = 3.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w2_b1_00_108_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_e;
    line(2); flip = true;
    line(3); rise_delay = 2;
    // The shortest rise of the crowd, giving the lowest sum as well: 2 + 2.5 = 4.5.
    line(4); rise_time = 2.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w2_b1_00_109_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_f;
    // The flag is written as false here, while setups 110 and 113 leave it out and so rely on its
    // earlier value.
    line(2); flip = false;
    line(3); rise_delay = 1.5;
    line(4); rise_time = 3.5;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w2_b1_00_110_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_d;
    line(2); rise_delay = 2;
    line(3); rise_time = 3;
    line(4); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w2_b1_00_111_PreCreate()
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
void RoomCC_rm_w2_b1_00_112_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_a;
    line(2); flip = true;
    // The earliest delay and the longest rise in the crowd, shared with setup 113. They add up to
    // 5.25, the highest sum of the seven.
    line(3); rise_delay = 1.25;
    line(4); rise_time = 4;
    line(5); label = "crowd art"_s;
}

// A crowd member.
void RoomCC_rm_w2_b1_00_113_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); art = spr_race_fan_c;
    line(2); rise_delay = 1.25;
    line(3); rise_time = 4;
    // All seven crowd members carry this same label, so it cannot tell one from another; their art
    // differs in each case.
    line(4); label = "crowd art"_s;
}

// A camera look-at zone.
void RoomCC_rm_w2_b1_00_114_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Unlike the look-at zone in setup 104, this one has its lock on, with a time of 1.5 instead
    // of 0.4. Its downward offset is also positive, 24 against -80.
    line(1); lock = true;
    line(2); lock_time = 1.5;
    line(3); variable_down_offset = 24;
    line(4); variable_up_offset = 0;
    line(5); variable_x_offset = 0;
    line(6); view_direction = integer(2);
}

// A segment marker.
void RoomCC_rm_w2_b1_00_115_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    // Segment numbers start at 1 and run without a gap, ending at 2 in this room, where the world
    // 1 room goes on to 4. A further marker would take the next number, with the same kind string.
    line(1); seg = 1;
    line(2); kind = "seg"_s;
}

// A segment marker.
void RoomCC_rm_w2_b1_00_116_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 2;
    line(2); kind = "seg"_s;
}

} // namespace game
