// obj_seagull: cruises straight ahead at its placed height, watches a wedge
// below and ahead, and when the player is in it tips forward, dives at 45
// degrees to the player's height, shoots forward and flaps back up.

#include "game/enemies/SeaEnemyNames.h"

namespace game {

namespace enemies::seagull {

using namespace sea;

const kit::Script& FlyFn = anon_40_1_40_qvl_Object_obj_seagull_Create_0;
const kit::Script& PreDiveFn = anon_40_2_40_qvl_Object_obj_seagull_Create_0;
const kit::Script& DiveFn = anon_40_3_40_qvl_Object_obj_seagull_Create_0;
const kit::Script& LungeFn = anon_40_4_40_qvl_Object_obj_seagull_Create_0;
const kit::Script& ReturnFn = anon_40_5_40_qvl_Object_obj_seagull_Create_0;

// The dive's heading is the literal the game always used, not an exact root.
constexpr double kDiagonal = 0.7071067;
constexpr double kTipPerFrame = 3;
constexpr double kWindUpFrames = 6;
constexpr double kDiveAccel = 0.06;
constexpr double kLungeBrake = 0.1;
constexpr double kClimbSpriteSpeed = 0.2;
constexpr double kClimbDrag = 0.05;
constexpr double kFlapFrame = 2;

} // namespace enemies::seagull

void Object_obj_seagull_Create_0()
{
    using namespace enemies::seagull;
    line(1);
    event_inherited();
    line(2);
    hurt_sprite = spr_seagull_hurt;
    scan_dist = 8;
    target_y = y;
    ini_sprite_speed = sprite_get_speed(sprite_index);
    fly_speed = 1;
    dive_speed_start = 2;
    dive_speed = 2;
    dive_speed_end = 5;
    line(3);
    fly_state = method(FlyFn);
    pre_dive_state = method(PreDiveFn);
    dive_state = method(DiveFn);
    lunge_state = method(LungeFn);
    return_to_start_height = method(ReturnFn);
    line(4);
    ini_state = fly_state;
}

// fly_state(): cruise and scan.
kit::Value Script_anon_40_1_40_qvl_Object_obj_seagull_Create_0(kit::Args)
{
    using namespace enemies::seagull;
    line(1);
    hspd = xscale * fly_speed;
    line(2);
    const Value ground = find_solid_below(TileToDist(scan_dist));
    line(3);
    const bool in_solid = place_meeting(x, y, obj_solid).Truth();
    line(4);
    sprite_index = spr_seagull_fly;
    line(5);
    if (!in_solid && ground != Value(noone)) {
        const Value tile = TileToDist(1);
        const Value tiles = floor_of(distance_to_object(ground) / tile);
        const Value look = max(0, scan_dist - tiles);
        if (look == Value(0)) return Value();
        // Each pair of edges in order, whichever way it faces and however
        // near the ground is.
        const Value far_x = x + xscale * TileToDist(look);
        const Value near_y = y + TileToDist(2), ground_y = ground[bbox_top] - tile / Value(2);
        const Value left = min(x, far_x), right = max(x, far_x);
        const Value top = min(near_y, ground_y), bottom = max(near_y, ground_y);
        const Value player = collision_rectangle(left, top, right, bottom, obj_tumbo, false, false);
        if (player != Value(noone)) {
            AddGummy(0.5, 1.5, 2, 4);
            target_y = min(ground_y, player[y] + TileToDist(1));
            state = pre_dive_state;
        }
    }
    line(6);
    animate_actor();
    line(7);
    x = x + hspd;
    return Value();
}

// pre_dive_state(): the nose tips down while it glides along its heading.
kit::Value Script_anon_40_2_40_qvl_Object_obj_seagull_Create_0(kit::Args)
{
    using namespace enemies::seagull;
    line(1);
    timr += 1;
    line(2);
    iangle = iangle - Value(kTipPerFrame) * xscale;
    line(3);
    const Value heading = abs_of(iangle);
    x = x + xscale * lengthdir_x(dive_speed, heading);
    y = y - lengthdir_y(dive_speed, heading);
    line(4);
    if (timr > Value(kWindUpFrames)) {
        timr = 0;
        AddGummy(2, 0.7, 3);
        iangle = 0;
        sprite_index = spr_seagull_dive;
        state = dive_state;
    }
    return Value();
}

// dive_state(): down at 45 degrees, quickening, to the dive's height.
kit::Value Script_anon_40_3_40_qvl_Object_obj_seagull_Create_0(kit::Args)
{
    using namespace enemies::seagull;
    line(1);
    animate_actor();
    line(2);
    dive_speed = approach(dive_speed, dive_speed_end, kDiveAccel);
    line(3);
    x = x + Value(kDiagonal) * dive_speed * xscale;
    line(4);
    y = approach(y, target_y, dive_speed * kDiagonal);
    line(5);
    if (y == target_y) {
        state = lunge_state;
        sprite_index = spr_seagull_lunge;
    }
    return Value();
}

// lunge_state(): level flight at the dive's height, slowing to cruise.
kit::Value Script_anon_40_4_40_qvl_Object_obj_seagull_Create_0(kit::Args)
{
    using namespace enemies::seagull;
    line(1);
    animate_actor();
    line(2);
    dive_speed = approach(dive_speed, fly_speed, kLungeBrake);
    line(3);
    x = x + dive_speed * xscale;
    line(4);
    if (dive_speed == fly_speed) {
        dive_speed = dive_speed_start;
        sprite_index = spr_seagull_fly;
        state = return_to_start_height;
    }
    return Value();
}

// return_to_start_height(): a kick up on each flap of frame 2, dying away
// between flaps, until it is back at its placed height.
kit::Value Script_anon_40_5_40_qvl_Object_obj_seagull_Create_0(kit::Args)
{
    using namespace enemies::seagull;
    line(1);
    ispeed = kClimbSpriteSpeed;
    line(2);
    x = x + fly_speed * xscale;
    line(3);
    vspd = approach(vspd, 0, kClimbDrag);
    line(4);
    animate_actor();
    line(5);
    if (floor_of(iindex) == Value(kFlapFrame) && frac(iindex) <= ispeed) vspd = fly_speed;
    line(6);
    y = approach(y, ystart, vspd);
    line(7);
    if (y == ystart) {
        ispeed = ini_sprite_speed;
        state = ini_state;
    }
    return Value();
}

} // namespace game
