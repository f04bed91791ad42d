// The script file on_enter_swim: is_swimming, whether the actor is about a
// tile deep in a body of water (remembering the water it touches), and
// on_enter_swim, the actor's entry into that water: a resumed skim ride, or
// the splash and the swim state of its form; Tumbo walks on in slime.

#include "game/fx/DebrisNames.h"
#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::on_enter_swim {

Var mask_index{"mask_index"}, layer{"layer"}, hspd{"hspd"}, vspd{"vspd"}, state{"state"}, ispeed{"ispeed"},
    grounded{"grounded"}, xscale{"xscale"}, yscale{"yscale"}, iangle{"iangle"}, skim_ok{"skim_ok"},
    skim_ex{"skim_ex"}, skim_ey{"skim_ey"}, rail_wet_t{"rail_wet_t"}, current_time{"current_time"}, id{"id"};
// The entry geyser's settings and the forced-movement phase it joins.
Var time_to_max_pressure{"time_to_max_pressure"}, top_max_time{"top_max_time"}, grow_speed{"grow_speed"},
    shrink_speed{"shrink_speed"}, AddToForcedMovementEvents{"AddToForcedMovementEvents"},
    pressure_build_up_state{"pressure_build_up_state"};

Builtin instance_place{"instance_place"}, variable_instance_exists{"variable_instance_exists"},
    point_distance{"point_distance"}, point_direction{"point_direction"},
    instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"}, static_get{"static_get"};

// The function each entry geyser registers to end itself.
const kit::Script& GeyserEndFn = anon_40_1_40_qvl_Script_on_enter_swim;

// An actor that rode an arc rail through water and left it less than this
// many milliseconds ago enters without the splash.
constexpr double kWetRailWindowMs = 200;

// Whether the water instance is of that kind (its own object, not a parent).
bool IsKind(const Value& water, const Value& kind)
{
    return water.Truth() && water[object_index].get() == kind;
}

} // namespace level::on_enter_swim

// is_swimming(): false touching no water, noone in water shallower than a
// tile, else the water the actor's lifted mask still overlaps.
kit::Value Script_is_swimming(kit::Args)
{
    using namespace level;
    using namespace level::on_enter_swim;
    line(1);
    const Value kept_mask = mask_index;
    mask_index = spr_swim_mask;
    Value result = false;
    line(2);
    const Value inst = instance_place(x, y, get_water_types());
    line(3);
    if (inst != noone) {
        pool_type = inst;
        // Joined torv surfaces behave as one body: any of them counts.
        const Value target = inst[object_index].get() == Value(obj_water_torv) ? Value(obj_water_torv) : inst;
        result = instance_place(x, y - TileToDist(1), target);
    }
    line(4);
    mask_index = kept_mask;
    return result;
}

// on_enter_swim(swole = false): swole is true when a Swumbo state calls.
kit::Value Script_on_enter_swim(kit::Args args)
{
    using namespace level;
    using namespace level::on_enter_swim;
    const Value swole = args.opt(0, false);
    // pool_type outlives the water it names when that water is destroyed
    // (is_swimming leaves it when it touches none): such an entry is one
    // into no known water, rather than reads of a body that is gone.
    if (Value(pool_type).Truth() && !instance_exists(pool_type).Truth()) pool_type = noone;
    line(1);
    const Value can = skim_can(pool_type);
    line(2);
    if (variable_instance_exists(id, "skim_ok"_s).Truth() && skim_ok && can != noone &&
        skim_from_top(can, x - hspd, y - vspd, 10).Truth() && Value(state) != Value(actor_state_ground_pound) &&
        skim_near(can, skim_ex, skim_ey).Truth()) {
        skim_on(can);
        return Value();
    }
    line(3);
    skim_ok = false;
    line(4);
    const bool wet = variable_instance_exists(id, "rail_wet_t"_s).Truth() &&
                     Value(current_time) - rail_wet_t < Value(kWetRailWindowMs) && Value(pool_type).Truth() &&
                     !IsKind(pool_type, obj_slime_pool);
    line(5);
    PlatterPlay(snd_swim_loop);
    line(6);
    const Value options = Struct({{scaling_f, swole.Truth() ? 10 : 7}});
    line(7);
    const Value pool = pool_type;
    if (wet) {
        rail_wet_t = 0;
    } else if (IsKind(pool, obj_water_torv)) {
        water_torv_splash(pool, false, swole);
    } else if (IsKind(pool, obj_water)) {
        if (swole.Truth()) {
            const Value geyser = instance_create_layer(
                x, pool[bbox_top] + TileToDist(1), layer, obj_geyser,
                Struct({{time_to_max_pressure, 0}, {top_max_time, 0.3}, {grow_speed, 15}, {image_yscale, 10},
                        {shrink_speed, 5}}));
            screenshake(4, 4);
            with(geyser, [] { AddToForcedMovementEvents(method(GeyserEndFn)); });
        } else {
            static_get(DebrisTypes)[fx::debris::WaterDebris1][fx::debris::CreateSilentAt](x, pool[bbox_top],
                                                                                          depth - 1, options);
        }
    } else if (IsKind(pool, obj_slime_pool)) {
        const Value hs = hspd, vs = vspd;
        // Only an actor coming into the slime from outside its box (its top
        // 16 pixels cut off) splashes.
        if (rectangle_in_rectangle(bbox_left - hs, bbox_top - vs, bbox_right - hs, bbox_bottom - vs, pool[bbox_left],
                                   pool[bbox_top] + 16, pool[bbox_right], pool[bbox_bottom]) == Value(0)) {
            static_get(DebrisTypes)[fx::debris::SlimeLiquidDebris][fx::debris::CreateSilentAt](x, pool[bbox_top],
                                                                                               depth - 1, options);
            PlatterPlay("splash"_s);
        }
        if (!swole.Truth()) PlatterStop(snd_swim_loop);
        state = swole.Truth() ? Value(swumbo_state_swim) : Value(actor_state_normal);
        return Value();
    }
    line(8);
    if (!wet) {
        PlatterPlay("splash"_s);
        screenpause(4);
        screenshake(4, 2);
    }
    line(9);
    vspd = vspd / Value(1.5);
    line(10);
    sprite_index = swole.Truth() ? Value(spr_swumbo_swim) : Value(spr_tumbo_swim);
    ispeed = 0.4;
    grounded = false;
    line(11);
    if (Value(xscale) == Value(-1)) yscale = -1;
    line(12);
    if (point_distance(0, 0, hspd, vspd).Truth()) {
        iangle = point_direction(0, 0, hspd, vspd);
    } else {
        iangle = yscale ? 0 : 180;
    }
    line(13);
    xscale = 1;
    line(14);
    state = swole.Truth() ? Value(swumbo_state_swim) : Value(actor_state_swim);
    return Value();
}

// The entry geyser's registered function, bound to the geyser: it ends the
// geyser once its forced-movement phase finds it building pressure.
kit::Value Script_anon_40_1_40_qvl_Script_on_enter_swim(kit::Args)
{
    using namespace level;
    using namespace level::on_enter_swim;
    line(1);
    if (Value(state) == Value(pressure_build_up_state)) instance_destroy();
    return Value();
}

} // namespace game
