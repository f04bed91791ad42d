// obj_coconut: hangs until the player passes close below, then drops and
// bounces towards the player, splashes into water and bobs at its surface
// drifting after the player, and rides a water blower's current while in
// one. The enemy parent gives it its hit area, its hurt and its death.

#include "game/level/pools/PoolNames.h"

namespace game {

namespace level::pools::coconut {

const kit::Script& AwaitingFn = anon_40_259_40_qvl_Object_obj_coconut_Create_0;
const kit::Script& FallFn = anon_40_467_40_qvl_Object_obj_coconut_Create_0;
const kit::Script& FloatFn = anon_40_1116_40_qvl_Object_obj_coconut_Create_0;
const kit::Script& DriftFn = anon_40_1430_40_qvl_Object_obj_coconut_Create_0;
const kit::Script& MainFn = anon_40_1700_40_qvl_Object_obj_coconut_Create_0;

// How far below itself the coconut sees the player.
constexpr double kSightBelow = 60;
// Falling: gravity and its cap, the spin, the slowing after a bounce and the
// bounce's vertical factor.
constexpr double kFallCap = 5, kGravity = 0.4, kFallSpin = 4, kBounceSlow = 0.1, kBounceY = 1.2;
// Floating: buoyancy and its cap, the sink above the water line, the look
// above, the drift's step and the spin.
constexpr double kRiseCap = -2, kBuoyancy = 0.1, kSink = 0.3, kLookAbove = 24, kDriftStep = 0.05, kFloatSpin = 2;
// How deep into the water the coconut is before it splashes.
constexpr double kSplashDepth = 8;

// The player's side, -1, 0 or 1; with no player in the room there is no
// side to follow.
Value PlayerSide()
{
    if (!instance_exists(obj_tumbo).Truth()) return 0;
    return sign(Value(Value(obj_tumbo)[x]) - x);
}

} // namespace level::pools::coconut

void Object_obj_coconut_Create_0()
{
    using namespace level::pools;
    using namespace level::pools::coconut;
    line(1);
    event_inherited();
    line(2);
    on_bounce_speed = 3;
    float_speed = 0.5;
    move_dir = 1;
    hit_once = false;
    hurt_sprite = spr_coconut_hurt;
    line(3);
    awaiting_state = method(AwaitingFn);
    fall_and_follow_state = method(FallFn);
    float_and_follow_state = method(FloatFn);
    drift_in_jets_state = method(DriftFn);
    main_func = method(MainFn);
    line(4);
    ini_state = awaiting_state;
    line(5);
    AddToUpdateEvents(main_func);
}

// awaiting_state: still, until the player is below within reach.
kit::Value Script_anon_40_259_40_qvl_Object_obj_coconut_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::coconut;
    line(1);
    hspd = 0;
    line(2);
    if (collision_rectangle(bbox_left, bbox_top, bbox_right, Value(bbox_bottom) + kSightBelow, obj_tumbo, false, true) !=
        noone) {
        state = fall_and_follow_state;
    }
    return kit::Value();
}

// fall_and_follow_state: falling, bouncing towards the player, into water.
kit::Value Script_anon_40_467_40_qvl_Object_obj_coconut_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::coconut;
    line(1);
    vspd = approach(vspd, kFallCap, kGravity);
    line(2);
    iangle = Value(iangle) - Value(hspd) * kFallSpin;
    line(3);
    if (Value(hit_once).Truth()) hspd = approach(hspd, 0, kBounceSlow);
    line(4);
    const Value result = collide_bounce(1, kBounceY);
    line(5);
    if (Value(result[collide_y]).Truth()) {
        hit_once = true;
        move_dir = PlayerSide();
        hspd = Value(on_bounce_speed) * move_dir;
    }
    line(6);
    if (place_meeting(x, Value(y) - kSplashDepth, obj_water).Truth()) {
        static_get(DebrisTypes)[WaterDebris1][CreateSilentAt](x, Value(y) - kSplashDepth, Value(depth) - 1);
        vspd = Value(vspd) / 2;
        state = float_and_follow_state;
    }
    line(7);
    animate_actor();
    return kit::Value();
}

// float_and_follow_state: bobbing at the water line after the player.
kit::Value Script_anon_40_1116_40_qvl_Object_obj_coconut_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::coconut;
    line(1);
    vspd = approach(vspd, kRiseCap, kBuoyancy);
    line(2);
    if (!place_meeting(x, Value(y) - vspd - kLookAbove, obj_water).Truth()) vspd = Value(vspd) + kSink;
    line(3);
    move_dir = PlayerSide();
    line(4);
    hspd = approach(hspd, Value(float_speed) * move_dir, kDriftStep);
    line(5);
    iangle = Value(iangle) - Value(hspd) * kFloatSpin;
    line(6);
    collide_bounce();
    return kit::Value();
}

// drift_in_jets_state: at the current's own velocity, stopping at walls.
kit::Value Script_anon_40_1430_40_qvl_Object_obj_coconut_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::coconut;
    line(1);
    const Value blower = instance_place(x, y, obj_water_blower);
    line(2);
    if (blower != noone) {
        hspd = blower[bubble_hspd];
        vspd = blower[bubble_vspd];
    } else {
        state = float_and_follow_state;
    }
    line(3);
    iangle = Value(iangle) - Value(hspd) * kFallSpin;
    line(4);
    collide();
    return kit::Value();
}

// main_func: a blower takes the coconut into its current from any state.
kit::Value Script_anon_40_1700_40_qvl_Object_obj_coconut_Create_0(kit::Args)
{
    using namespace level::pools;
    line(1);
    if (instance_place(x, y, obj_water_blower) != noone) state = drift_in_jets_state;
    return kit::Value();
}

} // namespace game
