// What the swimming states ask of the torv water they are in: whether the
// fast-water tuning applies, which way the water flows at the actor, which
// way a side faces, and the velocity an actor hops out with.

#include "game/level/torv/TorvNames.h"

namespace game {

namespace level::torv::queries {

using namespace level::torv;

// Torv water is this much faster to swim in, and blends the swim velocity
// this much sooner.
constexpr double kFastSpeed = 1.5, kFastBlend = 1.25;
// A hop through a side other than the top lifts the actor only when that
// side faces less steeply downwards than this (its outward sine).
constexpr double kHopFacing = -0.3;

// The static table of the sides' outward directions.
Var dirs{"dirs"};

bool IsTorvSurface(const Value& water)
{
    return water.Truth() && instance_exists(water).Truth() && water[object_index] == Value(obj_water_torv);
}

} // namespace level::torv::queries

// water_torv_fast(): [speed factor, blend factor] for the water the actor
// swims in.
kit::Value Script_water_torv_fast(kit::Args)
{
    using namespace level::torv::queries;
    line(1);
    // An actor that has never been in water has no pool_type yet: it swims
    // in no torv water.
    if (variable_instance_exists(id, "pool_type"_s).Truth() && IsTorvSurface(pool_type)) {
        return ConstArray(kFastSpeed, kFastBlend);
    }
    line(2);
    return ConstArray(1, 1);
}

// water_torv_flow(water): the direction the water flows in at the actor;
// along the arc of a curved surface for each of its segments.
kit::Value Script_water_torv_flow(kit::Args args)
{
    using namespace level::torv::queries;
    const Value water = args[0];
    line(1);
    if (!IsTorvSurface(water)) return 0;
    line(2);
    if (HasLiveOwner(water)) {
        const Value owner = water[wd_owner];
        if (variable_instance_exists(owner, "wd_R"_s).Truth()) return water_torv_heading(owner, x, y);
    }
    line(3);
    return water[image_angle];
}

// water_torv_out(water, side): the outward direction of a side (0 top, 1
// bottom, 2 start end, 3 far end), turned with the surface.
kit::Value Script_water_torv_out(kit::Args args)
{
    using namespace level::torv::queries;
    line(1);
    const Value s = statics([](const Value& st) { st[dirs] = ConstArray(90, 270, 180, 0); });
    line(2);
    return s[dirs].get()[args[1]] + args[0][image_angle];
}

// water_torv_hop(water, side, speed): the actor leaves through that side.
// Through the top its speed along the outward direction becomes speed and
// its speed along the surface stays; through another side facing no more
// than a little downwards it hops straight up.
kit::Value Script_water_torv_hop(kit::Args args)
{
    using namespace level::torv::queries;
    const Value water = args[0], side = args[1], speed = args[2];
    line(1);
    const Value d = water_torv_out(water, side);
    line(2);
    if (side == 0) {
        const Value current = Value(hspd) * dcos(d) - Value(vspd) * dsin(d);
        hspd += lengthdir_x(speed - current, d);
        vspd += lengthdir_y(speed - current, d);
        return Value();
    }
    line(3);
    if (dsin(d) > kHopFacing) vspd = -speed;
    return Value();
}

} // namespace game
