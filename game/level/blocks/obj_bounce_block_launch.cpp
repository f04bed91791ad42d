// The bounce block's per-frame work: tick (timers, the eased drawn angle,
// the turn cycle and the launch of a player who touches or punches a face,
// or the spring jump of a ground pound onto a face that points up) and bat
// (after a turn, a player the block now overlaps is pushed out along the
// face nearest it and launched).

#include "game/level/blocks/BlockNames.h"

namespace game {

namespace level::bounce_launch {

using namespace level::blocks;

constexpr double kTicksPerSecond = 60;
// Ticks of the cool-down and of the hit flash after each launch.
constexpr double kCoolTicks = 6, kFlashTicks = 6;
// A ground pound springs only off a face within about 25.8 degrees of up.
constexpr double kSpringDy = -0.9;
// Steps of one pixel (along a try's direction) bat takes to free a player.
constexpr int kPushSteps = 40;

bool IsPunchUp(const Value& s)
{
    return s == Value(actor_state_punch_up) || s == Value(swumbo_state_punch_up);
}

bool IsPunch(const Value& s)
{
    return s == Value(actor_state_punch) || IsPunchUp(s) || s == Value(swumbo_state_punch);
}

bool IsGroundPound(const Value& s)
{
    return s == Value(actor_state_ground_pound) || s == Value(swumbo_state_ground_pound);
}


} // namespace level::bounce_launch

// tick(): one frame of the block, run by the manager's premain pass.
kit::Value Script_anon_40_2421_40_qvl_Object_obj_bounce_block_Create_0(kit::Args)
{
    using namespace level::bounce_launch;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (cool > 0) cool -= 1;
    if (flash > 0) flash -= 1;
    line(3);
    iangle += angle_difference(image_angle, iangle) * 0.35;
    line(4);
    if (period > 0) {
        timr += 1;
        if (timr >= Value(period) * kTicksPerSecond) {
            timr = 0;
            image_angle = (Value(image_angle) + turn + 360) % Value(360);
            Value{my_solid}[image_angle] = image_angle;
            AddGummy(1.3, 1.3, 1, 2);
            bat();
        }
    }
    line(5);
    if (cool > 0) return Value();
    if (!instance_exists(obj_tumbo).Truth()) return Value();
    line(6);
    Value can = false;
    with(obj_tumbo, [&] { can = tumbo_can_bump(); });
    if (!can.Truth()) return Value();
    line(7);
    const Value player = Value(obj_tumbo);
    const Value cx = (player[bbox_left] + player[bbox_right]) / 2, cy = (player[bbox_top] + player[bbox_bottom]) / 2;
    const Value dir = face(cx, cy);
    if (dir.IsUndefined()) return Value();
    const Value dx = dir[0], dy = dir[1];
    line(8);
    bool touch = false, punched = false, gp = false;
    const Value block = id;
    with(obj_tumbo, [&] {
        touch = place_meeting(Value(x) + hspd + sign(hspd) * 2, Value(y) + vspd + sign(vspd) * 2, block).Truth() ||
                place_meeting(Value(x) - dx * 2, Value(y) - dy * 2, block).Truth();
        const Value s = state;
        gp = IsGroundPound(s);
        if (hitbox_exists().Truth() && IsPunch(s)) {
            with(my_hitbox, [&] { punched = place_meeting(x, y, block).Truth(); });
        }
    });
    line(9);
    if (!touch && !punched) return Value();
    line(10);
    Value hs = player[hspd], vs = player[vspd];
    if (punched) {
        hs = IsPunchUp(player[state]) ? Value(0) : Value(player[xscale]);
        vs = hs == 0 ? -1 : 0;
    }
    line(11);
    const Value dot = vs * dy + hs * dx;
    if (dot > 0) return Value();
    line(12);
    cool = kCoolTicks;
    flash = kFlashTicks;
    AddGummy(1.25, 1.25, 1, 2);
    line(13);
    if (gp && dy < kSpringDy) {
        PlatterStop(snd_float_loop);
        PlatterPlay("spring"_s);
        instance_create_depth(x, bbox_top, Value(depth) - 1, obj_impact);
        const Value spd = spring_spd;
        with(obj_tumbo, [&] {
            tumbo_groundpound_hit(undefined);
            hitstop(2);
            screenshake(2, 2);
            hspd = 0;
            vspd = -spd;
            state = is_swole ? Value(swumbo_state_normal) : Value(actor_state_normal);
            grounded = false;
            floating = false;
        });
        return Value();
    }
    line(14);
    Value rx = hs - Value(2) * dot * dx, ry = vs - Value(2) * dot * dy;
    Value len = point_distance(0, 0, rx, ry);
    if (len < 0.5) {
        rx = dx;
        ry = dy;
        len = 1;
    }
    const Value spd = gp ? max(min_spd, spring_spd) : Value(min_spd);
    const Value k = max(len, spd) / len;
    rx = rx * k;
    ry = ry * k;
    if (punched) {
        if (abs_of(ry) < 0.1) ry = -2;
        screenpause(2);
        screenshake(1, 2);
    } else if (gp) {
        screenshake(2, 2);
    }
    const Value lock_ticks = lock, fly_ticks = fly;
    with(obj_tumbo, [&] { tumbo_bump(rx, ry, lock_ticks, fly_ticks); });
    PlatterPlay("e_bounce"_s);
    return Value();
}

// bat(): after a turn, each overlapped player pushed out of the block and
// launched along the face nearest it; the first player that does not
// overlap (or cannot be launched) ends it.
kit::Value Script_anon_40_1400_40_qvl_Object_obj_bounce_block_Create_0(kit::Args)
{
    using namespace level::bounce_launch;
    line(1);
    const Value b = id;
    const Value push_spd = min_spd, lock_ticks = lock, angle = image_angle;
    line(2);
    with(obj_tumbo, [&] {
        if (!place_meeting(x, y, b).Truth() || !tumbo_can_bump().Truth()) return false;
        line(3);
        const Value cx = (Value(bbox_left) + bbox_right) / 2, cy = (Value(bbox_top) + bbox_bottom) / 2;
        Value dir = b[face](cx, cy);
        if (dir.IsUndefined()) {
            const Value a = angle + 45;
            dir = Array(lengthdir_x(1, a), lengthdir_y(1, a));
        }
        line(4);
        const Value ux = dir[0], uy = dir[1];
        const Value tries[3][2] = {{ux, uy}, {sign(ux), 0}, {0, sign(uy)}};
        const Value ox = x, oy = y;
        int i = 0;
        for (; i < 3; ++i) {
            x = ox;
            y = oy;
            for (int j = 0; j < kPushSteps && place_meeting(x, y, b).Truth(); ++j) {
                x += tries[i][0];
                y += tries[i][1];
            }
            if (!place_meeting(x, y, get_solid_types()).Truth()) break;
        }
        line(5);
        if (i == 3) {
            x = ox;
            y = oy;
        }
        line(6);
        tumbo_bump(ux * push_spd, uy * push_spd, lock_ticks, undefined);
        return true;
    });
    return Value();
}

} // namespace game
