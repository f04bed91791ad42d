// The player's two sides of a hit. on_hit: something hit the player's
// hurtbox; it may refuse, let the player's punch win, splash the player out
// of slime, break the combo, and then hurts or kills. on_hit_other: the
// player's hitbox met a hurtbox; it shortens the next freeze and answers how
// the hit resolves, with the handlers that dash on, bounce, freeze or knock
// the player back once the victim has answered.

#include "game/core/player_states/DamageNames.h"

namespace game {

namespace core::obj_tumbo_hits {

using namespace core::player;
using namespace core::player_damage;
using fx::debris::CreateSilentAt;
using fx::debris::SlimeLiquidDebris;

// The sprite of the punch's hitbox, whose box the punch priority tests; the
// player's collision mask, whose shape the refused-hit test uses.
constexpr kit::SpriteAsset punch_hitbox_sprite = spr_tumbo_punch_hitbox, collision_mask = spr_idle;

// A punch on this object does not give back the air punches, so a wall of
// breakable blocks cannot be climbed by punching it in the air.
constexpr kit::ObjectAsset no_air_punch_refill = obj_destructible_block;
// The blocks: a flags-2 hit on one always freezes and shakes, also the hit
// that breaks it, and a block is never asked whether it is dead.
constexpr kit::ObjectAsset never_asked_dead = BLOCK;

// The hitbox flags, the teams and the action verb the handlers test.
constexpr double kPunchFlags = 1, kSwoleFlags = 2;
constexpr double kTeamEnemy = 1, kTeamTwo = 2, kTeamThree = 3;
constexpr double kActionVerb = 6;

// The punch lands in these first frames of its animation.
constexpr double kPunchActiveFrames = 4;

const kit::Script& HitSuccessFn = anon_40_1_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& HitFailFn = anon_40_2_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& SwoleSuccessFn = anon_40_3_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& SwoleFailFn = anon_40_4_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0;

// The object of an instance, or noone once it is gone: a hitbox's owner may
// have been destroyed by an earlier hit of the same frame.
Value ObjectOf(const Value& instance)
{
    if (instance.IsUndefined() || !instance_exists(instance).Truth()) return Value(noone);
    return instance[object_index];
}

bool IsOrDerives(const Value& object, const Value& parent)
{
    return object == parent || object_is_ancestor(object, parent).Truth();
}

// The punch priority: the player punching, early in the punch, against an
// enemy whose box touches the punch's box, mirrored by facing.
bool PunchWins(const Value& attacker)
{
    if (!(tune[punch_priority] > Value(0))) return false;
    if (state != Value(actor_state_punch)) return false;
    if (!(iindex < kPunchActiveFrames)) return false;
    if (attacker.IsUndefined() || !instance_exists(attacker).Truth()) return false;
    if (!IsOrDerives(attacker[object_index], ENEMY)) return false;
    const Value l = sprite_get_bbox_left(punch_hitbox_sprite) - sprite_get_xoffset(punch_hitbox_sprite);
    const Value r = sprite_get_bbox_right(punch_hitbox_sprite) - sprite_get_xoffset(punch_hitbox_sprite);
    const Value t = sprite_get_bbox_top(punch_hitbox_sprite) - sprite_get_yoffset(punch_hitbox_sprite);
    const Value b = sprite_get_bbox_bottom(punch_hitbox_sprite) - sprite_get_yoffset(punch_hitbox_sprite);
    const bool left = xscale < 0;
    const Value x1 = left ? x - r : x + l, x2 = left ? x - l : x + r;
    const Value y1 = y + t, y2 = y + b;
    return attacker[bbox_right] >= x1 && attacker[bbox_left] <= x2 && attacker[bbox_bottom] >= y1 &&
           attacker[bbox_top] <= y2;
}

bool InGroundPound()
{
    const Value s = state;
    return s == Value(actor_state_ground_pound) || s == Value(swumbo_state_ground_pound);
}

bool InPlane()
{
    const Value s = state;
    return s == Value(actor_state_plane) || s == Value(actor_state_plane_punch);
}

} // namespace core::obj_tumbo_hits

// on_hit(hit_dir): true refuses the hit; nothing lets the attacker's hit count.
kit::Value Script_anon_40_11_40_qvl_Object_obj_tumbo_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_hits;
    const Value hit_dir = args[0];
    line(1);
    if (brimble_outro().Truth()) return true;
    line(2);
    if (is_swole.get().Truth()) return true;
    line(3);
    if (state == Value(tumbo_collect)) return Value();
    line(4);
    const Value attacker = hit_owner;
    if (PunchWins(attacker)) {
        iindex = kPunchActiveFrames;
        return Value();
    }
    line(5);
    const bool slime = ObjectOf(attacker) == Value(obj_slime_pool);
    if (slime) {
        static_get(DebrisTypes)[SlimeLiquidDebris][CreateSilentAt](x, bbox_bottom, depth - 1,
                                                                   Struct({{scaling_f, 8}}));
        PlatterPlay("splash"_s);
        vspd -= 8;
    }
    line(6);
    if (hurt_timer.get().Truth() || invul.get().Truth() || death_state != Value(0)) return Value();
    line(7);
    destroy_hitbox();
    line(8);
    ygum = 3;
    xgum = 3;
    line(9);
    const Value manager = Value(QV);
    manager[no_hit] = false;
    line(10);
    if (manager[combo].get().Truth()) {
        manager[combo_lost] = true;
        clear_combo_onions();
    }
    line(11);
    if (InPlane()) {
        tumbo_take_damage(hit_dir);
        return Value();
    }
    line(12);
    const Value held = manager[data][onions];
    if (core::is_numeric(held).Truth() && held > Value(0)) {
        tumbo_take_damage(hit_dir);
        if (slime) vspd -= 5;
        return Value();
    }
    line(13);
    KillActor();
    return Value();
}

// on_hit_other(hurtbox, flags, hit_dir): the results of the player's hit,
// or nothing for the framework's own.
kit::Value Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_hits;
    const Value hurtbox = args[0], flags = args[1];
    line(1);
    wait = wait - 1;
    wait = max(wait, min_wait);
    timrw = 0;
    line(2);
    Value results = Value(HITBOX)[get_on_hit_other_results_struct](hurtbox);
    results[combo_handled] = true;
    line(3);
    if (state == Value(actor_state_plane_punch)) return results;
    line(4);
    hit_success = method(HitSuccessFn);
    hit_fail = method(HitFailFn);
    line(5);
    results = create_on_hit_callback(hurtbox[owner], hit_success, hit_fail);
    line(6);
    if (hurtbox[team] == Value(kTeamThree)) return results;
    line(7);
    if (flags == Value(kPunchFlags)) {
        if (ObjectOf(hurtbox[owner]) != Value(no_air_punch_refill)) air_punches = 0;
        return results;
    }
    line(8);
    if (flags == Value(kSwoleFlags)) {
        results[on_hit_success_callback] = method(SwoleSuccessFn);
        results[on_hit_fail_callback] = method(SwoleFailFn);
        return results;
    }
    line(9);
    return Value();
}

// hit_success(hit_dir, team, target): the victim took the hit.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_hits;
    const Value hit_dir = args[0], side = args[1];
    const Value target = args[2].IsUndefined() ? Value(noone) : args[2];
    line(1);
    const Value dash_through = struct_get_from_hash(target, forces_dash);
    const Value pound_through = struct_get_from_hash(target, forces_gp_hit);
    line(2);
    if (side == Value(kTeamThree) && !dash_through.Truth() && !pound_through.Truth()) return Value();
    line(3);
    if (!InGroundPound()) {
        if (side != Value(kTeamThree) || dash_through.Truth()) {
            tumbo_dash(hit_dir);
            hit_dash = true;
            xgum = 2;
            ygum = 2;
        }
    } else if (instance_exists(target).Truth()) {
        line(4);
        const bool held = j_action_held.get().Truth() && InputDuration(kActionVerb) > Value(3);
        line(5);
        const Value kind = target[object_index];
        const bool strong = asset_has_tags(kind, "triggers_power_bounce"_s).Truth() && held;
        line(6);
        const Value bounce = object_is_ancestor(kind, BLOCK).Truth() ? pound_through : Value(true);
        line(7);
        if (bounce.Truth()) tumbo_groundpound_hit(strong);
    }
    line(8);
    hitstop(2);
    line(9);
    if (side == Value(kTeamEnemy)) {
        screenshake(10, 8);
    } else {
        screenshake(2, 2);
    }
    return Value();
}

// hit_fail(hit_dir, team, target): the victim refused the hit.
kit::Value Script_anon_40_2_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_hits;
    const Value hit_dir = args[0], side = args[1];
    const Value target = args[2].IsUndefined() ? Value(noone) : args[2];
    line(1);
    const Value s = state;
    if (s == Value(tumbo_state_autodig) || s == Value(swumbo_state_autodig) || s == Value(actor_state_dig) ||
        s == Value(tumbo_state_exit_dig) || s == Value(tumbo_state_spawn)) {
        return Value();
    }
    line(2);
    if (InGroundPound()) {
        if (!(side == Value(kTeamTwo) && !check_grounded(false).Truth())) {
            tumbo_groundpound_hit();
            PlayOnce("coin_sweat"_s);
        }
        return Value();
    }
    line(3);
    if (hit_dir % Value(180) != Value(0)) return Value();
    line(4);
    const Value saved_mask = mask_index;
    mask_index = collision_mask;
    bool stands_on = false;
    const Value player = id;
    with(target, [&] { stands_on = place_meeting(x, y - 2, player).Truth(); });
    mask_index = saved_mask;
    line(5);
    if (side == Value(kTeamTwo) && stands_on) return Value();
    line(6);
    dash_timer = 0;
    destroy_hitbox();
    hspd = -lengthdir_x(4, hit_dir);
    vspd = -2;
    state = is_swole.get().Truth() ? Value(swumbo_state_normal) : Value(actor_state_normal);
    PlayOnce("coin_sweat"_s);
    return Value();
}

// The success handler of a flags-2 hit: a freeze and shake as long as the
// chained contacts left wait, unless the victim died of it (or is gone).
kit::Value Script_anon_40_3_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_hits;
    const Value target = args[2].IsUndefined() ? Value(noone) : args[2];
    line(1);
    bool dead = false;
    // A victim that its own on_hit destroyed has no IsDead to ask: it died
    // of the hit.
    if (!instance_exists(target).Truth()) dead = true;
    else if (!IsOrDerives(target[object_index], never_asked_dead)) dead = target[IsDead]().Truth();
    line(2);
    if (!dead) {
        xgum = 2;
        ygum = 2;
        screenpause(wait);
        screenshake(wait, 2);
        sprite_override_timer = 8;
    }
    return Value();
}

// The refusal handler of a flags-2 hit: nothing.
kit::Value Script_anon_40_4_40_qvl_Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
