// The block parent BLOCK: an actor with a solid of its own that is made
// once, put away while the block is broken and brought back by ini; broken
// blocks counted in the level's data; the standard dying and death steps;
// hits of the player counted towards the combo; drawn behind the water it
// sits in.

#include "game/core/CoreNames.h"
#include "game/core/UpdateNames.h"

namespace game {

namespace core::block {

using namespace core::update;

Builtin event_inherited{"event_inherited"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, instance_place{"instance_place"}, gpu_set_depth{"gpu_set_depth"};

const kit::Script& ComboPredicateFn = anon_40_1_40_qvl_Object_BLOCK_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_BLOCK_Create_0;
const kit::Script& OnDyingStandardFn = anon_40_3_40_qvl_Object_BLOCK_Create_0;
const kit::Script& OnDeadStandardFn = anon_40_4_40_qvl_Object_BLOCK_Create_0;
const kit::Script& KillActorFn = anon_40_5_40_qvl_Object_BLOCK_Create_0;

constexpr double kSolidsDepth = -1000;

} // namespace core::block

void Object_BLOCK_PreCreate_0()
{
    using namespace core::block;
    line(1);
    event_inherited();
    has_solid = true;
}

void Object_BLOCK_Create_0()
{
    using namespace core::block;
    line(1);
    event_inherited();
    line(2);
    block_xscale = sprite_width / sprite_get_width(spr_solid);
    block_yscale = sprite_height / sprite_get_height(spr_solid);
    solid_type = obj_solid;
    respawns = true;
    ini_ispeed = 0;
    draws_above_water = false;
    combo_predicate = method(ComboPredicateFn);
    parent_ini = ini;
    my_solid = noone;
    line(3);
    layer_solids = layer_exists("solids"_s).Truth() ? layer_get_id("solids"_s) : layer_create(kSolidsDepth, "solids"_s);
    line(4);
    in_water = instance_place(x, y, Value(get_water_types())[0]);
    line(5);
    ini = method(IniFn);
    on_dying_standard = method(OnDyingStandardFn);
    on_dead_standard = method(OnDeadStandardFn);
    Actor_KillActor = KillActor;
    KillActor = method(KillActorFn);
    forces_gp_hit = false;
}

// Draw: in a sequence the block follows the sequence's scale and hides when
// dead; elsewhere it is drawn at the background's depth while in water.
void Object_BLOCK_Draw_0()
{
    using namespace core::block;
    line(1);
    if (in_sequence.get().Truth()) {
        xscale = image_xscale;
        yscale = image_yscale;
        if (IsDead().Truth()) {
            visible = false;
            return;
        }
        event_inherited();
        return;
    }
    line(2);
    if (!draws_above_water.get().Truth() && in_water.get().Truth()) gpu_set_depth(Value(QV)[background_depth] - 1);
    line(3);
    event_inherited();
    line(4);
    if (!draws_above_water.get().Truth()) gpu_set_depth(layer_get_depth(layer));
}

// combo_predicate(dir, attacker): the player's hits, when the block may
// start a combo or one is running.
kit::Value Script_anon_40_1_40_qvl_Object_BLOCK_Create_0(kit::Args args)
{
    using namespace core::block;
    const Value attacker = args[1];
    line(1);
    const bool may = starts_combo.get().Truth() || Value(QV)[combo] > 0;
    return may && instance_exists(attacker).Truth() && attacker[object_index] == Value(obj_tumbo);
}

// ini(): the actor's, then the block's solid back (made the first time)
// and its own scale and visibility. A block that does not respawn is set up
// only by the room start.
kit::Value Script_anon_40_2_40_qvl_Object_BLOCK_Create_0(kit::Args)
{
    using namespace core::block;
    line(1);
    if (!respawns.get().Truth() && event_type != 7 && event_number != 4) return Value();
    line(2);
    parent_ini();
    line(3);
    if (has_solid.get().Truth()) {
        if (my_solid != noone) {
            instance_activate_object(my_solid);
        } else {
            my_solid = instance_create_layer(x, y, layer_solids, solid_type,
                                             Struct({{image_xscale, block_xscale}, {image_yscale, block_yscale}}));
        }
    }
    line(4);
    xscale = 1;
    yscale = 1;
    visible = true;
    return Value();
}

// on_dying_standard(): once the squashes have played, counted, hidden, dead.
kit::Value Script_anon_40_3_40_qvl_Object_BLOCK_Create_0(kit::Args)
{
    using namespace core::block;
    line(1);
    if (array_length(gummies) > 0) return Value();
    line(2);
    if (room != Value(rm_lvl_clear)) {
        const Value level = Value(QV)[data];
        level[core::blocks_destroyed] = level[core::blocks_destroyed] + 1;
    }
    visible = false;
    death_state = integer(DEAD);
    return Value();
}

// on_dead_standard(): out of every phase, its solid put away.
kit::Value Script_anon_40_4_40_qvl_Object_BLOCK_Create_0(kit::Args)
{
    using namespace core::block;
    line(1);
    death_state = integer(DEACTIVATED);
    instance_deactivate_object(my_solid);
    return Value();
}

// KillActor(skip_dying): the actor's, and the solid goes at once.
kit::Value Script_anon_40_5_40_qvl_Object_BLOCK_Create_0(kit::Args args)
{
    using namespace core::block;
    line(1);
    Actor_KillActor(args.opt(0, false));
    line(2);
    if (my_solid != noone) instance_deactivate_object(my_solid);
    return Value();
}

} // namespace game
