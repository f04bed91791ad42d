// The action block obj_action_block: a punchable block that pays one onion
// on its first hit and wears down the enemies around it. Every hit empties
// it (no hurtbox, no solid, an emptied sprite that animates ever slower);
// after its respawn delay it comes back, unless an awake hurtbox of another
// team stands in its space: then it waits, checks every step, shakes the
// harder the longer it waits, and after its most blocked checks kills the
// owners of what blocks it. When the waiting ends the block is back at its
// start.

#include "game/fx/DebrisNames.h"
#include "game/level/blocks/BlockNames.h"

namespace game {

namespace level::action_block {

using namespace level::blocks;

const kit::Script& AlwaysFn = anon_40_106_40_qvl_Object_obj_action_block_Create_0;
const kit::Script& DyingFn = anon_40_403_40_qvl_Object_obj_action_block_Create_0;
const kit::Script& KillBlockerFn = anon_40_1590_40_qvl_Script_anon_40_403_40_qvl_Object_obj_action_block_Create_0;
const kit::Script& DeathFn = anon_40_1738_40_qvl_Object_obj_action_block_Create_0;
const kit::Script& ComboPredicateFn = anon_40_2380_40_qvl_Object_obj_action_block_Create_0;
const kit::Script& OnHitFn = anon_40_2435_40_qvl_Object_obj_action_block_Create_0;

constexpr double kWhite = 0xFFFFFF;
// The onion drops this far above the block.
constexpr double kOnionRise = 24;
// Enemies within this many tiles are worn down by the paying hit.
constexpr double kWearTiles = 5;
// Hurtboxes of this team (pick-ups) never block a respawn.
constexpr double kNeutralTeam = 3;
// The team of the block's own hurtbox after a respawn.
constexpr double kBlockTeam = 2;
// Blocked checks per step of the shake's amplitude, and pixels per step.
constexpr double kShakeChecks = 60, kShakePixels = 2;

// Back at the start, where the solid was made and the hurtbox is to come.
void BackToStart()
{
    x = xstart;
    y = ystart;
}

} // namespace level::action_block

void Object_obj_action_block_Create_0()
{
    using namespace level::action_block;
    line(1);
    event_inherited();
    line(2);
    ini_ispeed = 0;
    respawns = false;
    forces_gp_hit = true;
    line(3);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    AddToSelfDyingEvents(method(DyingFn));
    AddToSelfDeathEvents(method(DeathFn));
    line(4);
    revive_state = integer(1);
    loaded = true;
    paid_out = false;
    ispeed = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    my_hurtbox = noone;
    respawn_timer = -1;
    respawn_timer_max = 90;
    alpha = 1;
    my_solid = noone;
    respawn_stress = 0;
    max_respawn_stress = 120;
    line(5);
    combo_predicate = method(ComboPredicateFn);
    on_hit = method(OnHitFn);
}

// Draw: the sprite at its frame, springs and alpha; no shadow.
void Object_obj_action_block_Draw_0()
{
    using namespace level::action_block;
    line(1);
    draw_sprite_ext(sprite_index, iindex, x, y, Value(xscale) * xgum, Value(yscale) * ygum, iangle, kWhite, alpha);
}

// The always handler: the emptied block animates, the payout flag lasts one
// step, and a block kept waiting shakes about its start.
kit::Value Script_anon_40_106_40_qvl_Object_obj_action_block_Create_0(kit::Args)
{
    using namespace level::action_block;
    line(1);
    if (death_state != 0) animate_actor(0);
    line(2);
    paid_out = false;
    line(3);
    if (respawn_stress != 0) {
        const Value m = div(respawn_stress, kShakeChecks);
        x = Value(xstart) + m * choose(-1, 1) * kShakePixels;
        y = Value(ystart) + m * choose(-1, 1) * kShakePixels;
    }
    return Value();
}

// The dying handler: the emptied block slows down and, once the delay has
// run, checks each step whether it may come back.
kit::Value Script_anon_40_403_40_qvl_Object_obj_action_block_Create_0(kit::Args)
{
    using namespace level::action_block;
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    const Value list = s[c_list];
    line(1);
    ds_list_clear(list);
    line(2);
    ispeed = Value(respawn_timer) / respawn_timer_max;
    line(3);
    alpha = 0.7;
    line(4);
    const Value left = respawn_timer;
    respawn_timer -= 1;
    if (left != 0) return Value();
    line(5);
    const Value blockers = Array();
    const int32_t n = instance_place_list(x, y, HURTBOX, list, false).Int();
    for (int32_t i = 0; i < n; ++i) {
        const Value box = ds_list_find_value(list, i);
        const Value side = box[team];
        if (side == kNeutralTeam || side == ini_team) continue;
        if (box[IsAsleep]().Truth()) continue;
        array_push(blockers, box);
    }
    line(6);
    if (array_length(blockers) == 0) {
        respawn_stress = 0;
        BackToStart();
        KillActor();
        return Value();
    }
    line(7);
    iindex = 0;
    sprite_index = spr_action_block;
    respawn_timer = 0;
    const Value stress = respawn_stress;
    respawn_stress += 1;
    if (stress >= max_respawn_stress) {
        respawn_stress = 0;
        BackToStart();
        array_foreach(blockers, method(KillBlockerFn));
    }
    return Value();
}

// The per-blocker callback: the blocking hurtbox's owner dies.
kit::Value Script_anon_40_1590_40_qvl_Script_anon_40_403_40_qvl_Object_obj_action_block_Create_0(kit::Args args)
{
    using namespace level::action_block;
    const Value box = args[0];
    line(1);
    box[owner][KillActor]();
    return Value();
}

// The death handler: the block back with a pulse, its hurtbox and solid.
kit::Value Script_anon_40_1738_40_qvl_Object_obj_action_block_Create_0(kit::Args)
{
    using namespace level::action_block;
    line(1);
    AddGummy(1.25, 1.25, 6, 2);
    AddGummy(1, 1, 1);
    line(2);
    sprite_index = spr_action_block;
    alpha = 1;
    iindex = 0;
    ispeed = 0;
    line(3);
    create_hurtbox(x, y, sprite_index, kBlockTeam);
    line(4);
    instance_activate_object(my_solid);
    line(5);
    death_state = integer(ALIVE);
    return Value();
}

// combo_predicate(): only the paying hit counts for the combo.
kit::Value Script_anon_40_2380_40_qvl_Object_obj_action_block_Create_0(kit::Args)
{
    using namespace level::action_block;
    line(1);
    return paid_out;
}

// on_hit(dir): the onion and the enemies' wear on the first hit; on every
// hit the block empties (sprite by the hit's axis) with a hit-stop and debris.
kit::Value Script_anon_40_2435_40_qvl_Object_obj_action_block_Create_0(kit::Args args)
{
    using namespace level::action_block;
    const Value dir = args[0];
    line(1);
    Value debris_depth = Value(depth) - 1;
    if (instance_place(x, y, obj_water) != noone) debris_depth = Value(QV)[background_depth] - 1;
    line(2);
    if (loaded) {
        loaded = false;
        paid_out = true;
        instance_create_layer(x, Value(y) - kOnionRise, layer, obj_onion, Struct({{spawned, true}}));
        const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
        const Value list = s[c_list];
        ds_list_clear(list);
        const int32_t n =
            collision_circle_list(x, y, TileToDist(kWearTiles), ENEMY, false, true, list, false).Int();
        for (int32_t i = 0; i < n; ++i) {
            with(ds_list_find_value(list, i), [] {
                hit_cooldown -= 3;
                if (!hit_cooldown) hits -= 1;
            });
        }
    }
    line(3);
    respawn_timer = respawn_timer_max;
    line(4);
    hitstop(3);
    line(5);
    sprite_index = dir == 90 || dir == 270 ? Value(spr_action_block_vert) : Value(spr_action_block_side);
    line(6);
    destroy_hurtbox();
    KillActor();
    line(7);
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, debris_depth);
    return Value();
}

} // namespace game
