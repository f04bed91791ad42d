// The splash of a rail that dips into water: while the rider grinds an arc
// rail its body passing into or out of water makes a splash, unless it comes
// down onto a skimmable surface the rail runs out onto, where it starts a
// skim instead.

#include "game/fx/DebrisNames.h"
#include "game/level/rails/SkimNames.h"

namespace game {

namespace level::rails::water_splash {

// The skim test's margin under the skim line, the slime pieces' size, the
// splash's shake.
constexpr double kSkimMargin = 16, kSlimeSize = 7, kShake = 2;

} // namespace level::rails::water_splash

// grind_water_splash(): true when the rider was switched to a skim.
kit::Value Script_grind_water_splash(kit::Args)
{
    using namespace level::rails;
    using namespace level::rails::water_splash;
    line(1);
    // The water test uses the swim mask, whatever the animation's sprite.
    const Value kept_mask = mask_index;
    mask_index = spr_swim_mask;
    const Value w = instance_place(x, y, get_water_types());
    mask_index = kept_mask;
    line(2);
    const Value before = variable_instance_exists(id, "rail_in_water"_s).Truth() ? Value(rail_in_water) : Value(noone);
    line(3);
    rail_in_water = w;
    line(4);
    const bool in_now = w != Value(noone), in_before = before != Value(noone);
    if (in_now == in_before) return false;
    line(5);
    const bool leaving = !in_now;
    const Value water = leaving ? before : w;
    line(6);
    if (!Exists(water)) return false;
    line(7);
    const Value surface = leaving ? Value(noone) : skim_can(water);
    line(8);
    if (surface != Value(noone) &&
        skim_from_top(surface, Value(x) - hspd, Value(y) - vspd + kRideOffset, kSkimMargin).Truth()) {
        const Value r = torv_rail;
        r[at](Value(rail_dir) > 0 ? Value(r[len]) : Value(0));
        const bool near = skim_near(surface, r[px], r[py]).Truth();
        r[at](rail_t);
        if (near) {
            rail_prev = r;
            skim_on(surface);
            return true;
        }
    }
    line(9);
    GrindPlay("splash"_s);
    line(10);
    screenshake(kShake, kShake);
    line(11);
    if (water[object_index] == Value(obj_slime_pool)) {
        static_get(DebrisTypes)[fx::debris::SlimeLiquidDebris][fx::debris::CreateSilentAt](
            x, water[bbox_top], Value(depth) - 1, Struct({{scaling_f, kSlimeSize}}));
    } else {
        water_torv_splash(water, leaving, is_swole);
    }
    line(12);
    return false;
}

} // namespace game
