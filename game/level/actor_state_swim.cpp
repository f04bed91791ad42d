// The script file actor_state_swim: Tumbo under water. The swimmer steers a
// heading toward the input (or lines up with the water's flow when idle),
// dashes on the action button, chases a capped target velocity, rides water
// blowers while cruising, splashes out of the water with a hop or a dash,
// rebounds off walls and digs or drops into holes it dashes onto.

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace level::swim {

using namespace player_swole;

Var xspd_max{"xspd_max"}, yspd_max{"yspd_max"};

// A bubble rises each time the timer passes this over the swim speed.
constexpr double kBubbleSpan = 16;
// The cruising swim speed a dash decays back to, and how fast it decays.
constexpr double kCruise = 2, kDecay = 0.5;
// Dash steps at full speed before the decay starts.
constexpr double kDashHold = 18;
// The animation speeds of cruising and how fast the dash's eases back.
constexpr double kCruiseAnim = 0.4, kAnimDecay = 0.02;
// Degrees a cruising swimmer turns at most per step.
constexpr double kTurn = 7.5;
// The target velocity's length at most, before the water's cap factor.
constexpr double kCap = 6;
// What a wall throws a swimmer back with, whatever its impact speed.
constexpr double kRebound = 2.2;
// A head-on dash into a direction it is not moving takes this speed.
constexpr double kReverse = 2;
// The hop out of plain water is never faster upward than this.
constexpr double kHopLimit = -6;
// An exit hole takes the swimmer down at this speed.
constexpr double kDropSpeed = 4;

// Whether the water is a live instance of that kind (its own object).
bool IsLive(const Value& water, const Value& kind)
{
    return water.Truth() && instance_exists(water).Truth() && water[object_index] == kind;
}

// The steering error toward the input, or toward the nearer way along the
// water's flow when there is no input.
Value SteerError()
{
    if (Value(j_hor) != 0 || Value(j_ver) != 0) return angle_difference(iangle, j_dir);
    const Value f = water_torv_flow(pool_type);
    const Value d1 = angle_difference(iangle, f), d2 = angle_difference(iangle, f + 180);
    if (abs(d1) < abs(d2)) return d1;
    if (abs(d2) < abs(d1)) return d2;
    return yscale.get().Truth() ? d1 : d2;
}

// The splash, pause and shake of leaving the water, then the dash or the
// hop out of it.
void LeaveWater()
{
    destroy_hitbox();
    PlatterStop(snd_swim_loop);
    PlatterPlay("splash"_s);
    const Value options = Struct({{scaling_f, 7}});
    const Value a = iangle;
    Value side = 0;
    // A pool destroyed since it was last touched is no known water: the
    // exit splashes without debris rather than read the box of nothing.
    const Value pool = pool_type;
    const bool torv = IsLive(pool, obj_water_torv);
    if (torv) {
        side = water_torv_splash(pool, true, false);
    } else if (IsLive(pool, obj_water)) {
        static_get(DebrisTypes)[fx::debris::WaterDebris1][fx::debris::CreateSilentAt](x, pool[bbox_top], depth - 1,
                                                                                      options);
    } else if (IsLive(pool, obj_slime_pool)) {
        static_get(DebrisTypes)[fx::debris::SlimeLiquidDebris][fx::debris::CreateSilentAt](x, pool[bbox_top],
                                                                                           depth - 1, options);
    }
    screenpause(4);
    screenshake(4, 2);
    yscale = 1;
    iangle = 0;
    swmspd = kCruise;
    stimr = 0;
    if (swmdash.get().Truth()) {
        const Value dir = side != 0 ? a : torv ? water_torv_out(pool, 0) : Value(90);
        tumbo_dash(dir);
        swmdash = false;
        return;
    }
    if (torv) {
        water_torv_hop(pool, side, Value(2) * swmspd);
    } else {
        vspd = max(kHopLimit, Value(-2) * swmspd);
    }
    swmdash = false;
    state = Value(actor_state_normal);
}

} // namespace level::swim

// actor_state_swim(): one step of Tumbo's swim.
kit::Value Script_actor_state_swim(kit::Args)
{
    using namespace level::swim;
    line(1);
    PlatterStop(snd_float_loop);
    line(2);
    timr += 1;
    if (timr > Value(kBubbleSpan) / swmspd) {
        timr = 0;
        PlatterPlay("bubble"_s);
        instance_create_depth(x, y, depth, obj_bubble);
    }
    line(3);
    const Value d = SteerError();
    line(4);
    const Value spd = max(point_distance(0, 0, hspd, vspd), kCruise);
    line(5);
    const Value fast = water_torv_fast();
    const Value F = fast[0], C = fast[1];
    line(6);
    if (j_action_pressed && Value(stimr) == 0) enter_swimdash();
    line(7);
    if (swmdash.get().Truth()) {
        sprite_index = spr_tumbo_swimdash;
        stimr += 1;
    }
    line(8);
    if (swmdash.get().Truth() && grind_swim_catch().Truth()) return Value();
    line(9);
    if (!j_action_held.get().Truth()) stimr *= 2;
    line(10);
    if (Value(stimr) > kDashHold) {
        swmspd = approach(swmspd, kCruise, kDecay);
        ispeed = approach(ispeed, kCruiseAnim, kAnimDecay);
        if (Value(swmspd) == kCruise && spd <= Value(swmspd) * F) {
            swmdash = false;
            stimr = 0;
            ispeed = kCruiseAnim;
        }
    }
    line(11);
    if (!swmdash.get().Truth()) {
        sprite_index = spr_tumbo_swim;
        PlatterStop(snd_motor_loop);
        destroy_hitbox();
    }
    line(12);
    Value t = sign(d) * min(abs(d), kTurn);
    if (swmdash.get().Truth()) t *= Value(1.0 / 9) + Value(1.0 / 9) * game::smoothstep(swmspd, 10, kCruise);
    iangle -= t;
    iangle += 360;
    iangle = Value(iangle) % Value(360);
    line(13);
    if (iangle > 90 && iangle < 270) {
        yscale = -1;
    } else if (iangle < 90 || iangle > 270) {
        yscale = 1;
    }
    line(14);
    const Value heading = iangle;
    with(my_hitbox, [&] { image_angle = heading; });
    line(15);
    const Value b = instance_place(x, y, obj_water_blower);
    const Value ax = Value(acc) * F, ay = Value(acc) * F;
    Value bx = 0, by = 0;
    if (!swmdash.get().Truth() && b != Value(noone)) {
        bx = b[xspd_max];
        by = b[yspd_max];
    }
    line(16);
    const Value tx = lengthdir_x(Value(swmspd) * F, iangle) + bx;
    const Value ty = lengthdir_y(Value(swmspd) * F, iangle) + by;
    // A blower cancelling the target leaves nothing to cap.
    const Value len = point_distance(0, 0, tx, ty);
    const Value k = len > 0 ? min(Value(kCap) * C / len, 1) : Value(1);
    line(17);
    if (swmdash.get().Truth()) {
        if (sign(hspd) != sign(tx)) hspd = lengthdir_x(kReverse, iangle);
        if (sign(vspd) != sign(ty)) vspd = lengthdir_y(kReverse, iangle);
    }
    line(18);
    hspd = approach(hspd, tx * k, ax);
    vspd = approach(vspd, ty * k, ay);
    line(19);
    if (!is_swimming().Truth()) LeaveWater();
    line(20);
    collide_bounce(Value(kRebound) / spd, Value(kRebound) / spd);
    line(21);
    if (swmdash.get().Truth()) {
        const Value h = instance_place(x, Value(y) + 1, obj_hole);
        if (h != Value(noone)) {
            iangle = 0;
            start_digging(h);
        }
        const Value h2 = instance_place(x, Value(y) + 1, obj_exit_opening);
        if (h2 != Value(noone)) {
            hspd = 0;
            vspd = kDropSpeed;
            x = (h2[bbox_left] + h2[bbox_right]) * 0.5;
            static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, depth - 1);
            state = Value(tumbo_state_exit_dig);
        }
    }
    line(22);
    animate_actor();
    return Value();
}

} // namespace game
