// The start of a skim: the rider put onto a skimmable water surface as if
// it were an arc rail, its whole speed turned into speed along the surface,
// with the surface taking over the riding parameters of the rail it came
// from (or last left), the skim's sounds and its first spray.

#include "game/level/rails/SkimNames.h"

namespace game {

namespace level::rails::skim_ride {

// A rider that rode nothing starts in the looping part of the grind
// animation; the first spray throws this many drops.
constexpr double kLoopFrame = 5, kFirstSpray = 10;

} // namespace level::rails::skim_ride

// skim_on(surface): the rider skims the surface from its feet's nearest
// point on it.
kit::Value Script_skim_on(kit::Args args)
{
    using namespace level::rails;
    using namespace level::rails::skim_ride;
    const Value surface = args[0];
    line(1);
    const bool rode = variable_instance_exists(id, "torv_rail"_s).Truth() && Exists(torv_rail);
    Value source = noone;
    if (rode) {
        source = torv_rail;
    } else if (variable_instance_exists(id, "skim_rail"_s).Truth()) {
        source = skim_rail;
    }
    line(2);
    const Value h = hspd, v = vspd;
    line(3);
    surface[skim_from](source);
    line(4);
    surface[project](x, Value(y) + kRideOffset);
    line(5);
    rail_t = clamp(surface[pt], 0, surface[len]);
    line(6);
    const Value a = surface[pa];
    const Value s = lengthdir_x(1, a) * h + lengthdir_y(1, a) * v;
    line(7);
    rail_dir = s >= 0 ? 1 : -1;
    line(8);
    rail_spd = point_distance(0, 0, h, v);
    line(9);
    if (!rode) {
        rail_prev = noone;
        loop_me = true;
        iindex = kLoopFrame;
        GrindPlay("grind_mount"_s);
    }
    line(10);
    if (!variable_instance_exists(id, "rail_od"_s).Truth()) rail_od = 0;
    line(11);
    torv_rail = surface;
    rail_in_water = noone;
    skim_ok = false;
    yscale = 1;
    xscale = rail_dir;
    ignore_owp = true;
    line(12);
    GrindPlay("splash"_s);
    line(13);
    state = Value(actor_state_grind_torv);
    line(14);
    surface[at](rail_t);
    line(15);
    x = RideX(surface);
    y = RideY(surface);
    line(16);
    iangle = surface[pa];
    line(17);
    skim_spray(surface, kFirstSpray);
    return Value();
}

} // namespace game
