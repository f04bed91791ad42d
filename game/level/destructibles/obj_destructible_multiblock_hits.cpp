// The multiblocks' hits: the plain body breaks like a facade block, the
// steel body only under strong hits, and the triggered body lets every
// attack pass as if it were not there.

#include "game/level/destructibles/MultiblockNames.h"

namespace game {

// on_hit(dir): the facade block's hit, which breaks the whole body.
kit::Value Script_anon_40_3_40_qvl_Object_obj_destructible_multiblock_Create_0(kit::Args args)
{
    using namespace level::multiblock;
    const Value dir = args[0];
    line(1);
    if (death_state != 0) return Value();
    line(2);
    Value debris_depth = Value(depth) - 1;
    if (instance_place(x, y, obj_water) != noone) debris_depth = Value(QV)[core::manager::background_depth] - 1;
    line(3);
    Value forces = false;
    with(hit_owner, [&] {
        if (Value(object_index) == Value(obj_tumbo) && !Value(j_down).Truth()) forces = true;
    });
    if (forces.Truth()) forces_gp_hit = true;
    line(4);
    Value xs = 2, ys = 2;
    const Value r = dir % 180;
    if (r == 0) {
        xs = 2 * 0.4;
    } else if (r == 90) {
        ys = 0.8;
    }
    line(5);
    instance_deactivate_object(my_solid);
    line(6);
    destroy_hurtbox();
    line(7);
    push_gummy_stack(xs, ys, 0.2, 0.2, 2);
    line(8);
    const Value debris = static_get(DebrisTypes);
    debris[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, debris_depth);
    debris[fx::debris::RockDebris][fx::debris::CreateAt](x, y, debris_depth);
    line(9);
    death_state = integer(DYING);
    return Value();
}

// on_hit(dir) of the steel body: the strong hit.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_steel_multiblock_Create_0(kit::Args args)
{
    using namespace level::multiblock;
    const Value dir = args[0];
    line(1);
    if (hit_flags != 2) {
        const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
        res[hit_fail] = true;
        res[should_combo] = false;
        return res;
    }
    line(2);
    const Value owner = hit_owner;
    if (instance_exists(owner).Truth() && owner[object_index] == Value(obj_tumbo) &&
        owner[state] == Value(actor_state_dig)) {
        return true;
    }
    line(3);
    Value xs = 2, ys = 2;
    const Value r = dir % 180;
    if (r == 0) {
        xs = 0.8;
    } else if (r == 90) {
        ys = 0.8;
    }
    line(4);
    instance_deactivate_object(my_solid);
    destroy_hurtbox();
    push_gummy_stack(xs, ys, 0.2, 0.2, 2);
    line(5);
    const Value debris = static_get(DebrisTypes);
    debris[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    debris[fx::debris::MetalDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    line(6);
    death_state = integer(DYING);
    return Value();
}

// on_hit(dir) of the triggered body: the attack skips it and feeds no combo.
kit::Value Script_anon_40_4_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    res[should_combo] = false;
    return res;
}

} // namespace game
