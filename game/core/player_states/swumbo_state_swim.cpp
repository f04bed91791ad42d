// The player state swumbo_state_swim: the swole form under water. It always
// swims at full speed the way it faces, the input only steering it by a few
// degrees a frame; it can catch a rail, hops out into the normal state where
// the water ends, and dives into an exit opening below it.

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::swim {

// Steering turns by at most this many degrees a frame.
constexpr double kTurnRate = 6;
// The cruising speed's factor over the swim speed.
constexpr double kSpeedFactor = 1.2;
// A bubble comes when the counter passes this.
constexpr double kBubblePeriod = 8;
// The hop out of the water and the dive into an exit opening.
constexpr double kHopSpeed = -4, kDiveSpeed = 4;
// A wall throws the swimmer back with at most this speed per axis.
constexpr double kBounce = 2;

// The water the swimmer left, and the splash it makes there.
inline void LeaveWater()
{
    const Value options = Struct({{scaling_f, 10}});
    image_angle = 0;
    PlatterPlay("splash"_s);
    PlatterStop(snd_swim_loop);
    const Value pool = pool_type;
    const bool torv = pool.Truth() && pool[object_index].get() == Value(obj_water_torv);
    Value splash;
    if (torv) {
        splash = water_torv_splash(pool, true, true);
    } else if (pool.Truth() && pool[object_index].get() == Value(obj_water)) {
        static_get(DebrisTypes)[fx::debris::WaterDebris2][fx::debris::CreateSilentAt](x, Value(bbox_bottom) + 8,
                                                                                      depth - 1, options);
    } else if (pool.Truth() && pool[object_index].get() == Value(obj_slime_pool)) {
        static_get(DebrisTypes)[fx::debris::SlimeLiquidDebris][fx::debris::CreateSilentAt](
            x, Value(bbox_bottom) + 8, depth - 1, options);
    }
    screenpause(4);
    screenshake(4, 2);
    yscale = 1;
    iangle = 0;
    if (torv) {
        water_torv_hop(pool, splash, 4);
    } else {
        vspd = kHopSpeed;
    }
    state = Value(swumbo_state_normal);
}

// The exit opening one pixel below takes the swimmer into the exit dig.
inline void DiveIntoExit(const Value& e)
{
    image_angle = 0;
    PlatterStop(snd_swim_loop);
    hspd = 0;
    vspd = kDiveSpeed;
    x = (e[bbox_left] + e[bbox_right]) * 0.5;
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, depth - 1);
    state = Value(tumbo_state_exit_dig);
}

} // namespace player_swole::swim

// swumbo_state_swim(): one frame of the swole swim.
kit::Value Script_swumbo_state_swim(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::swim;
    line(1);
    PlatterStop(snd_float_loop);
    line(2);
    sprite_index = spr_swumbo_swim;
    line(3);
    timr += 1;
    line(4);
    xscale = 1;
    line(5);
    if (timr > kBubblePeriod) {
        timr = 0;
        PlatterPlay("bubble"_s);
        instance_create_depth(x, y, depth, obj_bubble);
    }
    line(6);
    if (Value(j_hor) != 0 || Value(j_ver) != 0) {
        const Value diff = angle_difference(iangle, j_dir);
        const Value turn = core::manager::min(abs(diff), kTurnRate) * sign(diff);
        iangle -= turn;
        if (iangle < 0) iangle += 360;
        iangle = Value(iangle) % Value(360);
    }
    line(7);
    yscale = (iangle > 90 && iangle < 270) ? -1 : 1;
    image_angle = iangle;
    line(8);
    create_hitbox(x, y, sprite_index, kSwoleHitFlags, Value(90) - Value(90) * Value(xscale), 0, false);
    line(9);
    if (j_action_pressed && grind_swim_catch().Truth()) return Value();
    line(10);
    const Value f = water_torv_fast()[0];
    line(11);
    const Value target = Value(swmspd) * kSpeedFactor * f;
    hspd = approach(hspd, lengthdir_x(target, iangle), Value(acc) * f);
    vspd = approach(vspd, lengthdir_y(target, iangle), Value(acc) * f);
    line(12);
    if (!is_swimming().Truth()) LeaveWater();
    line(13);
    const Value speed = point_distance(0, 0, hspd, vspd);
    line(14);
    // At rest there is no speed to scale the throw-back to; a swimmer that
    // does not move has nothing to reverse.
    const Value bounce = speed > 0 ? Value(kBounce) / speed : Value(0);
    collide_bounce(bounce, bounce);
    line(15);
    animate_actor();
    line(16);
    const Value e = instance_place(x, Value(y) + 1, obj_exit_opening);
    line(17);
    if (e != Value(noone)) DiveIntoExit(e);
    return Value();
}

} // namespace game
