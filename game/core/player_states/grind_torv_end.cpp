// The end of an arc piece, the last step of the arc grind state once the
// rider has passed the end it travels towards. In order of preference: a
// hand-over onto an arc or water piece that carries on from the end, a drop
// onto a straight rail just below, a short run-out straight on, a fling.

#include "game/level/rails/RailNames.h"

namespace game::level::rails {

namespace end_steps {

// A next piece is taken nearer than this, less the preferences for curved
// pieces and water; its projection may land this far past its ends; its
// heading must follow the travel by at least this cosine.
constexpr double kNextReach = 4, kEndSlack = 2, kLeastFollow = 0.5, kCurvedBonus = 1.5, kWaterBonus = 8;
// A straight rail is looked for this far below the origin.
constexpr double kStraightProbe = 23;
// The run-out past the end, forwards and backwards.
constexpr double kRunOutAhead = 6.5, kRunOutBack = -5.5;
// A fling this slow sideways keeps the facing.
constexpr double kFacingFling = 0.5;
constexpr double kSeam = 2, kLeastAhead = 1;

} // namespace end_steps

void EndOfPiece(const Value& r, bool swole, const Value& top)
{
    using namespace end_steps;
    line(1);
    const Value dir = rail_dir;
    const Value tend = dir > 0 ? Value(r[len]) : Value(0);
    const Value over = abs(Value(rail_t) - tend);
    r[at](tend);
    const Value ex = r[px], ey = r[py];
    const Value dx = lengthdir_x(dir, r[pa]), dy = lengthdir_y(dir, r[pa]);
    const Value prev = rail_prev;
    Value best = noone, bestd = kNextReach, bt = 0, bdir = 1;
    line(2);
    const auto visit = [&] {
        if (Value(id) == r || Value(id) == prev) return;
        const bool water = Value(object_index) == Value(obj_water_torv);
        if (water && (!Value(skim_top).Truth() || swole)) return;
        project(ex, ey, 0);
        if (Value(arc_k) != 0 && (Value(pt) < -kEndSlack || Value(pt) > Value(len) + kEndSlack)) project(ex, ey, len);
        if (!(Value(pt) >= -kEndSlack && Value(pt) <= Value(len) + kEndSlack)) return;
        Value ot = clamp(pt, 0, len);
        at(ot);
        const Value dp = lengthdir_x(1, pa) * dx + lengthdir_y(1, pa) * dy;
        if (abs(dp) < kLeastFollow) return;
        if (abs(sweep) >= 360 && (ot < kSeam || ot > Value(len) - kSeam)) ot = dp > 0 ? Value(0) : Value(len);
        if ((dp > 0 ? Value(len) - ot : ot) < kLeastAhead) return;
        const Value dd = Value(pd) - (Value(arc_k) != 0 ? kCurvedBonus : 0) - (water ? kWaterBonus : 0);
        if (dd < bestd) {
            bestd = dd;
            best = id;
            bt = ot;
            bdir = dp > 0 ? 1 : -1;
        }
    };
    with(obj_rail_torv, visit);
    with(obj_water_torv, visit);
    line(3);
    if (best != Value(noone)) {
        if (best[object_index] == Value(obj_water_torv)) best[skim_from](r);
        rail_prev = r;
        torv_rail = best;
        rail_dir = bdir;
        rail_t = bt + bdir * over;
        best[at](rail_t);
        x = RideX(best);
        y = RideY(best);
        iangle = best[pa];
        animate_actor(undefined);
        return;
    }
    line(4);
    const Value inst = instance_place(x, Value(y) + kStraightProbe, obj_rail);
    if (inst != Value(noone) && inst[object_index] == Value(obj_rail)) {
        rail_left = r;
        torv_rail = noone;
        iangle = 0;
        if (sign(hspd) != 0) xscale = sign(hspd);
        y = inst[bbox_top] - kRideOffset;
        vspd = 0;
        state = swole ? Value(swumbo_state_grind) : Value(actor_state_grind);
        GrindStop(snd_grind_arc);
        GrindStop(snd_grind_line);
        GrindPlay(snd_grind_line);
        animate_actor(undefined);
        return;
    }
    line(5);
    if ((dir > 0 && Value(rail_t) <= r[len] + kRunOutAhead) || (dir < 0 && Value(rail_t) >= kRunOutBack)) {
        animate_actor(undefined);
        return;
    }
    line(6);
    // A piece whose top speed (with the form's extra) is 0 has no speed
    // ratio to follow: the fling keeps its full strength there.
    const Value f = top != 0 ? lerp(1, Value(rail_spd) / top, r[fling_scale]) : Value(1);
    const Value a = dir > 0 ? r[pa] + r[fling_angle] : r[pa] + 180 - r[fling_angle];
    const Value fx = lengthdir_x(r[fling_speed] * f, a), fy = lengthdir_y(r[fling_speed] * f, a);
    grind_torv_off();
    if (r[lock] > 0) {
        tumbo_bump(fx, fy, r[lock], undefined);
    } else {
        hspd = fx;
        vspd = fy;
        state = swole ? Value(swumbo_state_normal) : Value(actor_state_normal);
    }
    if (abs(fx) > kFacingFling) xscale = sign(fx);
    if (!swole) create_hitbox(x, y, spr_hitbox_jump, integer(0), 90, 0, false);
    animate_actor(undefined);
}

} // namespace game::level::rails
