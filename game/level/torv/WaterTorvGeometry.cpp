// The geometry of one torv water surface: room points to its straight frame
// and back, points of its arc by angle and radius, progress, heading and
// distance along it, the corners and outside point of either end, and the
// phase step of a distance. Each reads the surface it is given and changes
// nothing.

#include "game/level/torv/TorvNames.h"

namespace game {

namespace level::torv::geometry {

using namespace level::torv;

// One turn, as the script writes it.
constexpr double kTurn = 6.283185307179586;
// The reference radius of the distance along a curved surface lies this far
// inside the bottom edge (deep) or inside the top edge.
constexpr double kDeepInset = 12, kTopInset = 12.5;
// An end's outside point lies this far beyond it.
constexpr double kOutside = 2;
// The phase steps: 64 of them to a period of 66 pixels.
constexpr double kStepPeriod = 66, kSteps = 64;

} // namespace level::torv::geometry

// water_torv_world(surface, u, v): the room point of frame point (u, v).
kit::Value Script_water_torv_world(kit::Args args)
{
    using namespace level::torv::geometry;
    const Value w = args[0], u = args[1], v = args[2];
    line(1);
    const Value a = w[image_angle];
    const Value c = dcos(a), s = dsin(a);
    line(2);
    const Value wx = w[x], wy = w[y];
    line(3);
    return ConstArray(wx + u * c + v * s, wy - u * s + v * c);
}

// water_torv_local(surface, px, py): the frame point of a room point.
kit::Value Script_water_torv_local(kit::Args args)
{
    using namespace level::torv::geometry;
    const Value w = args[0];
    line(1);
    const Value dx = args[1] - w[x], dy = args[2] - w[y];
    line(2);
    const Value a = w[image_angle];
    const Value c = dcos(a), s = dsin(a);
    line(3);
    return ConstArray(dx * c - dy * s, dx * s + dy * c);
}

// water_torv_arcpt(surface, t, rho): the point of a curved surface's circle
// at arc angle t (radians) and radius rho.
kit::Value Script_water_torv_arcpt(kit::Args args)
{
    using namespace level::torv::geometry;
    const Value w = args[0], t = args[1], rho = args[2];
    line(1);
    const Value sg = sign_of(w[sweep]);
    line(2);
    return ConstArray(w[wd_ax] + sg * rho * sin_of(t), w[wd_ay] + sg * rho * cos_of(t));
}

// water_torv_prog(surface, px, py): how far round a curved surface's arc a
// point lies, in radians from its start; within half a turn either side of
// the arc's middle.
kit::Value Script_water_torv_prog(kit::Args args)
{
    using namespace level::torv::geometry;
    const Value w = args[0], qx = args[1], qy = args[2];
    line(1);
    const Value sg = sign_of(w[sweep]), span = abs_of(degtorad(w[sweep]));
    line(2);
    Value a = w[image_angle];
    a = a - floor_of(a / 360) * 360;
    a = round_of(a) % 360;
    const Value theta = degtorad(a);
    line(3);
    const Value t = arctan2(sg * (qx - w[wd_ax]), sg * (qy - w[wd_ay]));
    line(4);
    Value d = sg * (t - theta) - span / 2;
    line(5);
    d = d - round_of(d / kTurn) * kTurn;
    line(6);
    return d + span / 2;
}

// water_torv_heading(surface, px, py): the surface's heading at a point, in
// degrees; a straight surface's own angle everywhere.
kit::Value Script_water_torv_heading(kit::Args args)
{
    using namespace level::torv::geometry;
    const Value w = args[0];
    line(1);
    if (w[sweep] == 0) return w[image_angle];
    line(2);
    return w[image_angle] + sign_of(w[sweep]) * radtodeg(water_torv_prog(w, args[1], args[2]));
}

// water_torv_along(surface, px, py, deep): the distance of a point from the
// start end, along the surface: on a curved one along a circle just inside
// the top edge, or just inside the bottom edge when deep.
kit::Value Script_water_torv_along(kit::Args args)
{
    using namespace level::torv::geometry;
    const Value w = args[0], qx = args[1], qy = args[2];
    const bool deep = args.opt(3, false).Truth();
    line(1);
    if (w[sweep] != 0) {
        const Value sg = sign_of(w[sweep]);
        const Value ref = deep ? w[wd_R] + sg * (w[wd_T] - kDeepInset) : w[wd_R] + sg * kTopInset;
        return water_torv_prog(w, qx, qy) * ref;
    }
    line(2);
    return water_torv_local(w, qx, qy)[0] + HalfLength(w);
}

// water_torv_ends(surface, far): [top corner, bottom corner, outside point]
// of the start end, or of the far end when far.
kit::Value Script_water_torv_ends(kit::Args args)
{
    using namespace level::torv::geometry;
    const Value w = args[0], far = args[1];
    line(1);
    if (w[sweep] != 0 && far != 0) {
        const Value sg = sign_of(w[sweep]);
        const Value m = degtorad(w[image_angle] + w[sweep]);
        const Value mid = water_torv_arcpt(w, m, w[wd_R] + sg * w[wd_T] / 2);
        const Value top = water_torv_arcpt(w, m, w[wd_R]);
        const Value bottom = water_torv_arcpt(w, m, w[wd_R] + sg * w[wd_T]);
        const Value outside = ConstArray(mid[0] + cos_of(m) * kOutside, mid[1] - sin_of(m) * kOutside);
        return Array(top, bottom, outside);
    }
    line(2);
    const bool at_far = far.Truth();
    const Value hl = HalfLength(w), ht = HalfThickness(w);
    const Value u = at_far ? hl : -hl;
    return Array(water_torv_world(w, u, -ht), water_torv_world(w, u, ht),
                 water_torv_world(w, at_far ? u + kOutside : u - kOutside, 0));
}

// water_torv_step(d): which of the 64 phase steps of a 66-pixel period a
// distance falls on.
kit::Value Script_water_torv_step(kit::Args args)
{
    using namespace level::torv::geometry;
    Value d = args[0];
    line(1);
    d = d - floor_of(d / kStepPeriod) * kStepPeriod;
    line(2);
    return round_of(d * kSteps / kStepPeriod) % kSteps;
}

} // namespace game
