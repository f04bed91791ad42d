// The splash of an actor crossing a torv water surface's outline: which
// side it crossed and where, and the fan of drops thrown outward there.

#include "game/level/torv/TorvNames.h"

namespace game {

namespace level::torv::splash {

using namespace level::torv;

// The two burst sizes.
struct Burst {
    int count;
    double spread, speed, damping, size;
};
constexpr Burst kSmall{8, 120, 4, 0.95, 7};
constexpr Burst kBig{11, 80, 7, 0.86, 10};

// The static table of the sides' outward directions.
Var dirs{"dirs"};

} // namespace level::torv::splash

// water_torv_splash(water, leaving, big): the side of the surface the actor
// crosses (0 top, 1 bottom, 2 start end, 3 far end), judged from where its
// box's centre lies and which way it moves in the surface's frame; throws
// the burst from the crossing point and answers the side.
kit::Value Script_water_torv_splash(kit::Args args)
{
    using namespace level::torv::splash;
    const Value water = args[0], leaving = args[1], big = args[2];
    line(1);
    const Value s0 = statics([](const Value& st) { st[dirs] = ConstArray(90, 270, 180, 0); });
    line(2);
    const Value l = HalfLength(water), h = HalfThickness(water), a = water[image_angle];
    line(3);
    const Value p = water_torv_local(water, (Value(bbox_left) + bbox_right) / 2, (Value(bbox_top) + bbox_bottom) / 2);
    const Value pu = p[0], pv = p[1];
    line(4);
    const Value c = dcos(a), s = dsin(a);
    line(5);
    const Value du = Value(hspd) * c - Value(vspd) * s, dv = Value(hspd) * s + Value(vspd) * c;
    line(6);
    const Value k = leaving.Truth() ? -1 : 1;
    line(7);
    const Value dist[] = {pv + h, h - pv, pu + l, l - pu};
    line(8);
    const bool cand[] = {dv * k > 0, dv * k < 0, du * k > 0, du * k < 0};
    line(9);
    int side = -1;
    for (int i = 0; i < 4; ++i) {
        if (cand[i] && (side < 0 || abs_of(dist[i]) < abs_of(dist[side]))) side = i;
    }
    line(10);
    if (side < 0) {
        side = 0;
        for (int i = 1; i < 4; ++i) {
            if (abs_of(dist[i]) < abs_of(dist[side])) side = i;
        }
    }
    line(11);
    Value eu = clamp(pu, -l, l), ev = clamp(pv, -h, h);
    if (side == 0) ev = -h;
    if (side == 1) ev = h;
    if (side == 2) eu = -l;
    if (side == 3) eu = l;
    line(12);
    const Value w = water_torv_world(water, eu, ev);
    line(13);
    water_torv_burst(w[0], w[1], s0[dirs].get()[side] + a, big);
    line(14);
    return side;
}

// water_torv_burst(x, y, dir, big): a fan of drops thrown from a point
// around a direction, one depth unit in front of self.
kit::Value Script_water_torv_burst(kit::Args args)
{
    using namespace level::torv::splash;
    const Value bx = args[0], by = args[1], dir = args[2];
    line(1);
    const Burst& b = args[3].Truth() ? kBig : kSmall;
    line(2);
    for (int i = 0; i < b.count; ++i) {
        const Value d = dir - b.spread / 2 + Value(b.spread) * i / b.count;
        const Value drop = instance_create_depth(bx, by, Value(depth) - 1, obj_water_node,
                                                 Struct({{scaling_f, b.size}, {shrink, true}}));
        // A drop made inside a solid removes itself in its Create: it is
        // given no launch.
        if (!instance_exists(drop).Truth()) continue;
        const Value hs = lengthdir_x(b.speed, d), vs = lengthdir_y(b.speed, d);
        with(drop, [&] {
            fhspd = hs;
            fvspd = vs;
            fdamping = b.damping;
        });
    }
    return Value();
}

} // namespace game
