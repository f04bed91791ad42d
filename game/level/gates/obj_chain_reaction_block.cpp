// The chain-reaction block obj_chain_reaction_block: a wooden block that a
// neighbour's blast or a TNT lights through its trigger; ten updates later it
// blows up, lights the block it faces and breaks as blocks do. It has no
// boxes of its own, so attacks pass it by.

#include "game/level/gates/GatesNames.h"

namespace game {

namespace level::chain_block {

using namespace level::gates;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_chain_reaction_block_Create_0;
const kit::Script& TriggerOtherFn = anon_40_2_40_qvl_Object_obj_chain_reaction_block_Create_0;
const kit::Script& TriggerFn = anon_40_3_40_qvl_Object_obj_chain_reaction_block_Create_0;
const kit::Script& IniFn = anon_40_4_40_qvl_Object_obj_chain_reaction_block_Create_0;

// How far ahead the next block of the chain is looked for: past the
// block's own half-width, inside its neighbour's.
constexpr double kReach = 9;

} // namespace level::chain_block

void Object_obj_chain_reaction_block_PreCreate_0()
{
    using namespace level::chain_block;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = false;
}

void Object_obj_chain_reaction_block_Create_0()
{
    using namespace level::chain_block;
    line(1);
    event_inherited();
    line(2);
    ticker = 30;
    ignite = false;
    iangle = image_angle;
    line(3);
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    draws_above_water = true;
    ignore_cull_test = false;
    line(4);
    AddToUpdateEvents(method(UpdateFn));
    line(5);
    trigger_other_in_facing = method(TriggerOtherFn);
    trigger = method(TriggerFn);
    line(6);
    AddToInitializeEvents(method(IniFn));
    line(7);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// The update: the pop eases back; a lit fuse counts down, then the block
// lights the next one, blows up in front of itself, splinters behind
// itself and starts dying.
kit::Value Script_anon_40_1_40_qvl_Object_obj_chain_reaction_block_Create_0(kit::Args)
{
    using namespace level::chain_block;
    line(1);
    iangle = image_angle;
    line(2);
    xscale = approach(xscale, 1, 0.1);
    line(3);
    yscale = approach(yscale, xscale, 0.1);
    line(4);
    if (!Value(ignite).Truth()) return Value();
    line(5);
    if (Value(ticker) > 0) {
        ticker -= 1;
        return Value();
    }
    line(6);
    trigger_other_in_facing();
    line(7);
    instance_create_depth(x, y, Value(depth) - 1, obj_explosion, Struct({{sprite_index, spr_explosion}}));
    line(8);
    static_get(DebrisTypes)[fx::debris::WoodDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    line(9);
    death_state = integer(DYING);
    return Value();
}

// trigger_other_in_facing(): the block at the point ahead lights.
kit::Value Script_anon_40_2_40_qvl_Object_obj_chain_reaction_block_Create_0(kit::Args)
{
    using namespace level::chain_block;
    line(1);
    const Value px = Value(x) + lengthdir_x(kReach, image_angle);
    const Value py = Value(y) + lengthdir_y(kReach, image_angle);
    const Value next = collision_point(px, py, obj_chain_reaction_block, false, true);
    line(2);
    with(next, [] { trigger(); });
    return Value();
}

// trigger(): lit, with a fresh fuse and a pop; updated off camera from now.
kit::Value Script_anon_40_3_40_qvl_Object_obj_chain_reaction_block_Create_0(kit::Args)
{
    using namespace level::chain_block;
    line(1);
    ignore_cull_test = true;
    ignite = true;
    ticker = 10;
    xscale = 1.5;
    yscale = 1.5;
    return Value();
}

// The initialize callback: unlit, culled again, at rest.
kit::Value Script_anon_40_4_40_qvl_Object_obj_chain_reaction_block_Create_0(kit::Args)
{
    using namespace level::chain_block;
    line(1);
    ignite = false;
    ignore_cull_test = false;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    ticker = 30;
    iangle = image_angle;
    return Value();
}

} // namespace game
