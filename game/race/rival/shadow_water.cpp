// water_fx(): the water effects the recorded player's own movement would
// have made, since the rival never really enters water: spray while its row
// skims a torv surface, and a splash where it goes into or out of a pool.

#include "game/race/rival/RivalFxNames.h"

namespace game::race::rival {

namespace {

// Runs body with the body sprite as the rival's mask, put back on every
// exit, a script error included.
template <class Body>
void AsBody(const Body& body)
{
    const Value saved = mask_index;
    try_finally(
        [&] {
            mask_index = kBody;
            body();
        },
        [&] { mask_index = saved; });
}

// The skimmable torv surface under the probe point, its projection left as
// it was found.
Value SkimSurface(const Value& qx, const Value& qy, Value& angle)
{
    Value surface = noone;
    with(obj_water_torv, [&] {
        if (surface != Value(noone)) return false;
        if (!Value(skim_top).Truth() || !variable_instance_exists(id, "len"_s).Truth()) return true;
        const Value spx = px, spy = py, spa = pa, spt = pt, spd = pd;
        try_finally(
            [&] {
                touch(qx, qy);
                if (Value(pd) <= Value(6) && Value(pt) >= Value(-2) && Value(pt) <= Value(len) + 2) {
                    surface = id;
                    angle = pa;
                }
            },
            [&] {
                px = spx;
                py = spy;
                pa = spa;
                pt = spt;
                pd = spd;
            });
        return true;
    });
    return surface;
}

void Splash(const Value& water, bool leaving, bool seen, const Value& dx, const Value& dy, const Value& types)
{
    if (seen) PlatterPlay("splash"_s, false, 0.5);
    const Value kind = Value(water[object_index]);
    if (kind == Value(obj_water_torv)) {
        const Value sh = hspd, sv = vspd;
        try_finally(
            [&] {
                hspd = dx;
                vspd = dy;
                AsBody([&] { water_torv_splash(water, leaving, false); });
            },
            [&] {
                hspd = sh;
                vspd = sv;
            });
    } else {
        const Value kinds = static_get(DebrisTypes);
        const Value made = kind == Value(types[1]) ? Value(kinds[SlimeLiquidDebris_v]) : Value(kinds[WaterDebris1_v]);
        made[CreateSilentAt_v](x, Value(water[bbox_top_v]), Value(depth) - 1, Struct({{scaling_f_v, 7}}));
    }
}

} // namespace

kit::Value DoWaterFx(kit::Args)
{
    line(1);
    const Value row = Value(rows)[floor(i_)];
    line(2);
    const Value types = get_water_types();
    Value w = noone;
    AsBody([&] { w = instance_place_b(x, y, types); });
    line(3);
    const Value dx = Value(x) - Value(dpx), dy = Value(y) - Value(dpy);
    line(4);
    Value surface = noone, angle = 0;
    if (Value(row[3]) == "actor_state_grind_torv"_s) surface = SkimSurface(x, Value(y) + 22, angle);
    line(5);
    const bool hidden = Value(row[7]).Truth() && !layer_get_visible("TilesUnderground"_s).Truth();
    line(6);
    const bool seen = !off(x, y).Truth();
    line(7);
    const bool moved = dx != Value(0) || dy != Value(0);
    if (surface != Value(noone) && !hidden && moved) {
        const Value along = Value(lengthdir_x(1, angle)) * dx + Value(lengthdir_y(1, angle)) * dy;
        rail_dir_v = along < Value(0) ? -1 : 1;
        const bool first = Value(skm) == Value(noone);
        skim_spray(Struct({{pa, angle}}), first ? 10 : 2, seen ? 0.2 : 0);
        if (first && seen) PlatterPlay("splash"_s, false, 0.5);
    } else if (Value(skm) == Value(noone) && (w == Value(noone)) != (Value(wet) == Value(noone)) && !hidden) {
        line(8);
        const bool leaving = w == Value(noone);
        const Value water = leaving ? Value(wet) : w;
        if (instance_exists(water).Truth()) Splash(water, leaving, seen, dx, dy, types);
    }
    line(9);
    wet = w;
    skm = surface;
    return Value();
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_29011_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoWaterFx(args);
}

} // namespace game
