// The script file actor_state_grind_torv: the player's state while it rides
// an arc piece (arc rail, powerline rail or water skim), the clean-up of
// every way off one, the ground-pound catch onto an arc rail and the choice
// of grind loop. The loop crossing and the end of a piece are in
// grind_torv_cross.cpp and grind_torv_end.cpp.

#include "game/level/rails/RailNames.h"

namespace game {

namespace player_grind_torv {

using namespace level::rails;

// First frame of the looping part of the grind animation.
constexpr double kLoopFrame = 5;
// The swole form's extra top speed; the slow-down above top speed; the
// slope may raise the speed to this many times top speed.
constexpr double kSwoleTop = 0.5, kOverTopSlowdown = 0.05, kSlopeCap = 2;
// The crawl during the mount frames.
constexpr double kCrawl = 0.2;
// The riding side must face down by more than this before stick_speed counts.
constexpr double kHanging = 0.01;
// The jump-off push, which is also the least speed for the attack hitbox.
constexpr double kJumpPush = 4;
// Dust: a puff when timr passes this, this far below the origin.
constexpr double kDustPeriod = 5, kDustDrop = 18;
// The grind hitbox's and the jump hitbox's flags and hit directions.
constexpr double kGrindFlags = 3, kGrindDir = 270, kJumpFlags = 0, kJumpDir = 90;
// The wall push-out looks this many pixels back along the rail.
constexpr int kPushOut = 32;
// The ground-pound catch: reach with and without the pound, how much the
// riding side must face up, how far a straight rail claims the player.
constexpr double kPoundReach = 12, kLateReach = 48, kFacingUp = -0.3, kStraightSlackX = 20;
constexpr double kNearVertical = 0.2, kSeam = 2;

void LeaveToNormal(bool swole)
{
    state = swole ? Value(swumbo_state_normal) : Value(actor_state_normal);
}

bool PlayerInState(const Value& s, const Value& a, const Value& b)
{
    return s == a || s == b;
}

} // namespace player_grind_torv

// actor_state_grind_torv(): one frame on an arc piece.
kit::Value Script_actor_state_grind_torv(kit::Args)
{
    using namespace player_grind_torv;
    line(1);
    Value r = torv_rail;
    const bool swole = Value(is_swole).Truth();
    line(2);
    if (!instance_exists(r).Truth()) {
        grind_torv_off();
        LeaveToNormal(swole);
        return Value();
    }
    line(3);
    const Value snd = grind_torv_snd(r);
    const Value other_loop = snd == Value(snd_grind_line) ? Value(snd_grind_arc) : Value(snd_grind_line);
    if (GrindIsPlaying(other_loop)) {
        GrindStop(other_loop);
        if (!GrindIsPlaying(snd)) GrindPlay(snd);
    }
    line(4);
    sprite_index = swole ? Value(spr_swumbo_grind) : Value(spr_tumbo_grind);
    line(5);
    create_hitbox(x, y, sprite_index, integer(kGrindFlags), kGrindDir, 0, undefined);
    line(6);
    ignore_owp = true;
    line(7);
    const Value top = r[top_speed] + (swole ? kSwoleTop : 0);
    line(8);
    if (loop_me) iindex = max(iindex, kLoopFrame);
    line(9);
    if (Value(iindex) >= kLoopFrame || swole) {
        loop_me = true;
        if (Value(rail_spd) < top) {
            rail_spd = min(Value(rail_spd) + r[rail_accel], top);
        } else {
            rail_spd = max(Value(rail_spd) - kOverTopSlowdown, top);
        }
        r[at](rail_t);
        rail_spd = min(Value(rail_spd) + r[slope_grav] * lengthdir_y(rail_dir, r[pa]), top * kSlopeCap);
        if (Value(rail_spd) < 0) {
            rail_spd = -Value(rail_spd);
            rail_dir = -Value(rail_dir);
            rail_prev = noone;
        }
    } else {
        rail_spd = kCrawl;
    }
    line(10);
    const Value t0 = rail_t;
    const Value t1 = Value(rail_t) + Value(rail_dir) * rail_spd;
    r[at](t1);
    const Value nx = RideX(r), ny = RideY(r);
    line(11);
    if (!swole && place_meeting(nx, ny, get_wall_types()).Truth() && !place_meeting(x, y, get_wall_types()).Truth()) {
        rail_dir = -Value(rail_dir);
        rail_spd = Value(rail_spd) * 0.5;
        rail_prev = noone;
        r[at](rail_t);
    } else {
        rail_t = t1;
        x = nx;
        y = ny;
        rail_od += rail_spd;
        r[tr_head] = rail_t;
        r[tr_dir] = rail_dir;
        r[tr_od] = rail_od;
    }
    line(12);
    if (IsLoop(r) && r[grab_angle] > 0 && Value(rail_t) != t0) r = LoopCross(r, t0);
    line(13);
    if (r[object_index] == Value(obj_water_torv)) {
        const Value w = skim_cross(r, t0);
        if (w != Value(noone)) r = w;
    }
    line(14);
    hspd = lengthdir_x(Value(rail_spd) * rail_dir, r[pa]);
    vspd = lengthdir_y(Value(rail_spd) * rail_dir, r[pa]);
    xscale = rail_dir;
    iangle = r[pa];
    timr += 1;
    line(15);
    const bool on_water = r[object_index] == Value(obj_water_torv);
    skim_sound(on_water);
    if (on_water) {
        skim_spray(r, undefined, undefined);
    } else if (grind_water_splash().Truth()) {
        animate_actor(undefined);
        return Value();
    }
    line(16);
    if (lengthdir_y(1, r[pa] + 90) > kHanging && Value(rail_spd) < r[stick_speed]) {
        grind_torv_off();
        LeaveToNormal(swole);
        animate_actor(undefined);
        return Value();
    }
    line(17);
    if (j_jump_pressed) {
        grind_torv_off();
        hspd += lengthdir_x(kJumpPush, r[pa] + 90);
        vspd += lengthdir_y(kJumpPush, r[pa] + 90);
        LeaveToNormal(swole);
        destroy_hitbox();
        if (!swole && Value(rail_spd) >= kJumpPush) {
            create_hitbox(x, y, spr_hitbox_jump, integer(kJumpFlags), kJumpDir, 0, false);
        }
        animate_actor(undefined);
        return Value();
    }
    line(18);
    if (Value(timr) > kDustPeriod) {
        timr = 0;
        if (!on_water) instance_create_depth(x, Value(y) + kDustDrop, depth, obj_dust);
    }
    line(19);
    if ((Value(rail_dir) > 0 && Value(rail_t) <= r[len]) || (Value(rail_dir) < 0 && Value(rail_t) >= 0)) {
        animate_actor(undefined);
        return Value();
    }
    EndOfPiece(r, swole, top);
    return Value();
}

// grind_torv_off(): what every way off an arc piece shares: the loops
// silenced, the leave sounds, the animation reset, a push out of a wall
// backwards along the rail, the skim code told, the ride fields cleared.
kit::Value Script_grind_torv_off(kit::Args)
{
    using namespace player_grind_torv;
    line(1);
    GrindStop(snd_grind_arc);
    line(2);
    if (grind_torv_snd(torv_rail) == Value(snd_grind_line)) GrindStop(snd_grind_line);
    line(3);
    GrindPlay("grind_mount"_s);
    GrindPlay("jump"_s);
    line(4);
    iindex = 0;
    loop_me = false;
    iangle = 0;
    line(5);
    const Value r = torv_rail;
    const bool exists = instance_exists(r).Truth();
    if (exists && place_meeting(x, y, get_wall_types()).Truth()) {
        const Value d = Value(rail_dir) > 0 ? r[pa] + 180 : Value(r[pa]);
        const Value x0 = x, y0 = y;
        for (int i = 1; i <= kPushOut; ++i) {
            const Value tx = x0 + lengthdir_x(i, d), ty = y0 + lengthdir_y(i, d);
            if (!place_meeting(tx, ty, get_wall_types()).Truth()) {
                x = tx;
                y = ty;
                break;
            }
        }
    }
    line(6);
    if (exists) skim_left(r);
    line(7);
    skim_snd = false;
    torv_rail = noone;
    line(8);
    if (Value(hspd) != 0) xscale = sign(hspd);
    line(9);
    if (is_swimming().Truth()) rail_wet_t = current_time;
    line(10);
    rail_in_water = noone;
    return Value();
}

// grind_torv_gp(): a pending ground-pound catch decided over every arc rail.
kit::Value Script_grind_torv_gp(kit::Args)
{
    using namespace player_grind_torv;
    line(1);
    const Value s = state;
    const bool gp = PlayerInState(s, actor_state_ground_pound, swumbo_state_ground_pound);
    line(2);
    if (!(PlayerInState(s, actor_state_grind, swumbo_state_grind) || gp)) return Value();
    if (!variable_instance_exists(id, "rail_gp"_s).Truth() || !Value(rail_gp).Truth()) return Value();
    line(3);
    rail_gp = false;
    line(4);
    const Value qx = rail_qx, qy = rail_qy;
    line(5);
    const Value me_x = x, me_y = y;
    bool on_straight = false;
    with(obj_rail, [&] {
        if (on_straight || Value(object_index) != Value(obj_rail)) return;
        if (abs(me_y + kRideOffset - bbox_top) < 0.5 && me_x >= Value(bbox_left) - kStraightSlackX &&
            me_x <= Value(bbox_right) + kStraightSlackX) {
            on_straight = true;
        }
    });
    if (on_straight) return Value();
    line(6);
    Value best = noone, reach = gp ? kPoundReach : kLateReach, best_t = 0;
    with(obj_rail_torv, [&] {
        const double dy = gp ? kRideOffset : 0;
        if (abs(sweep) < 360) {
            PieceTouch(qx, qy + dy);
        } else {
            PieceProject(qx, qy + dy, Value(lap) / 2);
        }
        if (gp && !(lengthdir_y(1, Value(pa) + 90) <= kFacingUp)) return;
        const Value d = gp ? point_distance(qx, qy + kRideOffset, px, py)
                           : point_distance(qx, qy, Value(px) + lengthdir_x(kRideOffset, Value(pa) + 90),
                                            Value(py) + lengthdir_y(kRideOffset, Value(pa) + 90));
        if (d < reach) {
            reach = d;
            best = id;
            best_t = clamp(pt, 0, len);
        }
    });
    line(7);
    if (best == Value(noone)) return Value();
    line(8);
    torv_rail = best;
    rail_prev = noone;
    rail_t = best_t;
    best[at](rail_t);
    line(9);
    const Value tx = lengthdir_x(1, best[pa]);
    if (abs(tx) >= kNearVertical) {
        rail_dir = tx * xscale >= 0 ? 1 : -1;
    } else {
        rail_dir = lengthdir_y(1, best[pa]) < 0 ? -1 : 1;
    }
    line(10);
    if (IsLoop(best) && (Value(rail_t) < kSeam || Value(rail_t) > best[len] - kSeam)) {
        rail_t = Value(rail_dir) > 0 ? Value(0) : Value(best[len]);
    }
    line(11);
    rail_spd = abs(hspd);
    line(12);
    if (!variable_instance_exists(id, "rail_od"_s).Truth()) rail_od = 0;
    line(13);
    if (gp) {
        xgum = 2;
        ygum = 0.3;
        ignore_owp = true;
        GrindPlay("grind_mount"_s);
        screenpause(1);
        screenshake(5, 6);
        destroy_hitbox();
        iindex = 0;
    }
    line(14);
    GrindStop(snd_grind_line);
    GrindPlay(grind_torv_snd(best));
    line(15);
    state = Value(actor_state_grind_torv);
    line(16);
    best[at](rail_t);
    x = RideX(best);
    y = RideY(best);
    iangle = best[pa];
    return Value();
}

// grind_torv_snd(rail): the grind loop of an arc piece; powerlines (and
// what derives from them) hum the straight rail's loop.
kit::Value Script_grind_torv_snd(kit::Args args)
{
    using namespace player_grind_torv;
    const Value rail = args[0];
    line(1);
    if (!rail.IsUndefined() && instance_exists(rail).Truth()) {
        const Value kind = rail[object_index];
        if (kind == Value(obj_rail_powerline) || object_is_ancestor(kind, obj_rail_powerline).Truth()) {
            return snd_grind_line;
        }
    }
    return snd_grind_arc;
}

} // namespace game
