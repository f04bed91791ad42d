// The script grind_swim_catch: a swimmer gets straight onto a rail through
// or beside its water. The nearest arc rail within reach of its body's
// centre wins; without one, a straight rail it overlaps. On a catch the
// swim is over: the rider lands on the rail with the grind's feedback.

#include "game/level/rails/SkimNames.h"

namespace game {

namespace player_swim_catch {

using namespace level::rails;

// The reach from the body's centre to a rail's line, and how far past an
// end a rail's nearest point may lie and still be caught at that end.
constexpr double kReach = 18, kEndSlack = 2;
// A heading steeper than this (its cosine) keeps the facing.
constexpr double kNearVertical = 0.2;
// The landing squash; the swim speed the rider keeps for its next swim.
constexpr double kSquashX = 2, kSquashY = 0.3, kCruise = 2;

} // namespace player_swim_catch

// grind_swim_catch(): true when the swimmer was put on a rail.
kit::Value Script_grind_swim_catch(kit::Args)
{
    using namespace player_swim_catch;
    line(1);
    const bool swole = Value(is_swole).Truth();
    line(2);
    const Value cx = (Value(bbox_left) + bbox_right) / 2, cy = (Value(bbox_top) + bbox_bottom) / 2;
    line(3);
    Value best = noone, bd = kReach, bt = 0;
    line(4);
    with(obj_rail_torv, [&] {
        if (abs(sweep) < 360) {
            touch(cx, cy);
        } else {
            project(cx, cy, Value(lap) / 2);
        }
        if (Value(pt) >= -kEndSlack && Value(pt) <= Value(len) + kEndSlack && Value(pd) < bd) {
            bd = pd;
            best = id;
            bt = clamp(pt, 0, len);
        }
    });
    if (best != Value(noone)) {
        line(5);
        torv_rail = best;
        rail_prev = noone;
        rail_t = bt;
        best[at](rail_t);
        const Value a = best[pa];
        rail_dir = lengthdir_x(1, a) * hspd + lengthdir_y(1, a) * vspd >= 0 ? 1 : -1;
        rail_spd = point_distance(0, 0, hspd, vspd);
        if (!variable_instance_exists(id, "rail_od"_s).Truth()) rail_od = 0;
        const Value tx = lengthdir_x(1, a);
        if (abs(tx) > kNearVertical) xscale = sign(tx) * rail_dir;
        state = Value(actor_state_grind_torv);
        x = RideX(best);
        y = RideY(best);
        iangle = a;
    } else {
        line(6);
        const Value r = instance_place(x, y, obj_rail);
        // Only a straight rail itself: an arc rail is one of its children.
        if (r == Value(noone) || r[object_index] != Value(obj_rail)) return false;
        y = r[bbox_top] - kRideOffset;
        iangle = 0;
        if (Value(hspd) != 0) xscale = sign(hspd);
        state = swole ? Value(swumbo_state_grind) : Value(actor_state_grind);
    }
    line(7);
    rail_in_water = pool_type;
    xgum = kSquashX;
    ygum = kSquashY;
    yscale = 1;
    swmdash = false;
    stimr = 0;
    swmspd = kCruise;
    ignore_owp = true;
    line(8);
    GrindStop(snd_swim_loop);
    GrindPlay("grind_mount"_s);
    GrindPlay(Value(state) == Value(actor_state_grind_torv) ? grind_torv_snd(torv_rail) : Value(snd_grind_line));
    line(9);
    sprite_index = swole ? Value(spr_swumbo_grind) : Value(spr_tumbo_grind);
    line(10);
    screenpause(1);
    screenshake(5, 6);
    destroy_hitbox();
    iindex = 0;
    line(11);
    return true;
}

} // namespace game
