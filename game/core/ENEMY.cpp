// The enemy parent ENEMY: the hit counter and its cooldown, the reaction to
// a hit on its hurtbox and to its own hitbox landing, the combo rule, the
// per-frame state slot, and the shared hurt and death phases registered as
// its dying and death behaviours.

#include "game/enemies/EnemyNames.h"

namespace game {

namespace core::enemy {

using namespace enemies;

Builtin event_inherited{"event_inherited"};

// The enemy's functions, by what they are.
const kit::Script& EmptyStateFn = anon_40_1_40_qvl_Object_ENEMY_Create_0;
const kit::Script& MainUpdateFn = anon_40_2_40_qvl_Object_ENEMY_Create_0;
const kit::Script& AlwaysFn = anon_40_3_40_qvl_Object_ENEMY_Create_0;
const kit::Script& RoomStartFn = anon_40_4_40_qvl_Object_ENEMY_Create_0;
const kit::Script& OnHitFn = anon_40_5_40_qvl_Object_ENEMY_Create_0;
const kit::Script& ComboPredicateFn = anon_40_6_40_qvl_Object_ENEMY_Create_0;
const kit::Script& OnHitOtherFn = anon_40_7_40_qvl_Object_ENEMY_Create_0;
const kit::Script& RegenHitFn = anon_40_8_40_qvl_Object_ENEMY_Create_0;

// The team of hurtboxes that enemy attacks never hit, and the team a
// knocked-out body's hitbox is on (the side of the player's attacks).
constexpr int64_t kUnhittableTeam = 3, kPlayerAttackTeam = 0;

} // namespace core::enemy

void Object_ENEMY_Create_0()
{
    using namespace core::enemy;
    line(1);
    event_inherited();
    // Made where there is no game manager, the root has destroyed the
    // enemy already and given it none of the registration methods below.
    if (!QV_exists.get().Truth()) return;
    line(2);
    hurt_sprite = sprite_index;
    death_hitbox_flags = integer(0);
    hits = 0;
    ignore_owp = false;
    iindex = 0;
    ispeed = 0.1;
    iangle = 0;
    xscale = 1;
    yscale = 1;
    super_dead = false;
    hit_cooldown = 6;
    gummy_hurt_scale = 0.5;
    spd = 2;
    hspd = 0;
    vspd = 0;
    grav = 0.3;
    grounded = false;
    death_dir = 0;
    ini_team = integer(1);
    has_ini_hitbox = true;
    in_collision = false;
    can_start_combo = true;
    combo_added = 1;
    max_hits = 3;
    wait = 100;
    line(3);
    state = method(EmptyStateFn);
    main_update = method(MainUpdateFn);
    line(4);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    AddToUpdateEvents(main_update);
    dying_component = AddToSelfDyingEvents(Value(enemy_state_hurt));
    death_component = AddToSelfDeathEvents(Value(enemy_state_death));
    AddToRoomStartEvents(method(RoomStartFn));
    line(5);
    on_hit = method(OnHitFn);
    combo_predicate = method(ComboPredicateFn);
    on_hit_other = method(OnHitOtherFn);
    RegenHit = method(RegenHitFn);
}

// Draw: the actor's drawing, unless the enemy has no sprite at all.
void Object_ENEMY_Draw_0()
{
    using namespace core::enemy;
    line(1);
    if (Value(sprite_index) != Value(noone)) event_inherited();
}

// state(): the empty behaviour child enemies replace.
kit::Value Script_anon_40_1_40_qvl_Object_ENEMY_Create_0(kit::Args)
{
    return kit::Value();
}

// main_update(): boxes kept on the enemy, then its state while it is alive;
// a hit earlier in the frame may have ended that.
kit::Value Script_anon_40_2_40_qvl_Object_ENEMY_Create_0(kit::Args)
{
    using namespace core::enemy;
    line(1);
    update_bboxes(true);
    line(2);
    if (death_state == Value(ALIVE)) {
        in_collision = false;
        state();
    }
    return Value();
}

// The always phase: the cooldown runs down without a floor, and a complete
// level cancels the runner's countdown of the hit pause.
kit::Value Script_anon_40_3_40_qvl_Object_ENEMY_Create_0(kit::Args)
{
    using namespace core::enemy;
    line(1);
    hit_cooldown -= 1;
    line(2);
    pause_frames += Value(QV)[level_complete];
    return Value();
}

// Room start: a super-dead enemy can be hit again.
kit::Value Script_anon_40_4_40_qvl_Object_ENEMY_Create_0(kit::Args)
{
    using namespace core::enemy;
    line(1);
    super_dead = false;
    return Value();
}

// on_hit(hit_dir): what a hit reaching the hurtbox does. The result struct
// when the hit is refused or beyond the limit, undefined for a counted hit,
// false for one on an enemy without a hurt sprite.
kit::Value Script_anon_40_5_40_qvl_Object_ENEMY_Create_0(kit::Args args)
{
    using namespace core::enemy;
    const Value hit_dir = args[0];
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    line(2);
    if (super_dead) return res;
    line(3);
    if (hit_cooldown) return res;
    line(4);
    if (death_state == Value(ALIVE)) {
        hspd = 0;
        vspd = 0;
        death_dir = hit_dir;
        timr = 0;
        death_state = integer(DYING);
    } else if (Value(QV)[pause_frames].get().Truth() || Value(pause_frames).Truth()) {
        return res;
    }
    line(5);
    // The owner may have been destroyed since its hitbox named it.
    const Value owner = hit_owner;
    const bool by_player = IsLive(owner) && owner[object_index] == Value(obj_tumbo);
    if (by_player && death_dir != hit_dir) {
        RegenHit(3);
        death_dir = hit_dir;
        death_state = integer(DYING);
    }
    line(6);
    hit_cooldown = 6;
    line(7);
    if (hits >= max_hits) {
        // With no player in the room there is no swole form to read.
        const bool swole = instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[is_swole].get().Truth();
        if (!super_dead && swole) {
            timr = 0;
            super_dead = true;
            death_state = integer(DYING);
            xgum = 3;
            ygum = 3;
            gummy_freeze_timer = 5;
            AddGummy(1, 1, 10, 0);
            res[skip_hit] = false;
        }
        return res;
    }
    line(8);
    hits += 1;
    res[skip_hit] = false;
    line(9);
    PlatterPlay("e_bounce"_s);
    line(10);
    if (Value(my_hurtbox)[sprite_index] != Value(hurt_sprite)) destroy_hitbox();
    line(11);
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) - Value(1));
    line(12);
    if (Value(hurt_sprite) == Value(noone)) {
        death_state = integer(DEACTIVATED);
        return false;
    }
    line(13);
    if (by_player) {
        const Value manager = Value(QV);
        manager[pacifist] = false;
    }
    line(14);
    timr = 0;
    xgum = 3;
    ygum = 3;
    ispeed = sprite_get_speed(hurt_sprite);
    return Value();
}

// combo_predicate(hit_dir, attacker): whether the hit adds to the combo.
kit::Value Script_anon_40_6_40_qvl_Object_ENEMY_Create_0(kit::Args args)
{
    using namespace core::enemy;
    const Value attacker = args[1];
    line(1);
    // An attacker destroyed before the combo is counted adds nothing.
    if (!IsLive(attacker)) return false;
    const Value kind = attacker[object_index];
    line(2);
    if (kind == Value(obj_tumbo)) return Value(starts_combo).Truth() || Value(QV)[combo] > Value(0);
    line(3);
    if (kind == Value(obj_explosion)) return true;
    line(4);
    return attacker[IsDying]();
}

// on_hit_other(hurtbox, flags, hit_dir): the enemy's own hitbox met a hurtbox.
kit::Value Script_anon_40_7_40_qvl_Object_ENEMY_Create_0(kit::Args args)
{
    using namespace core::enemy;
    const Value hurtbox = args[0];
    line(1);
    const Value res = Value(HITBOX)[get_on_hit_other_results_struct](hurtbox);
    line(2);
    if (hurtbox[team] == Value(kUnhittableTeam)) {
        res[hit_success] = false;
        return res;
    }
    line(3);
    if (Value(my_hitbox)[team] == Value(kPlayerAttackTeam) && hurtbox[team] != Value(kPlayerAttackTeam) &&
        !Value(hit_cooldown).Truth()) {
        res[combo_handled] = true;
        xgum = 3;
        ygum = 3;
        const Value manager = Value(QV);
        manager[combo] = manager[combo] + Value(1);
        return res;
    }
    line(4);
    return Value();
}

// RegenHit(amount, divisor): win back part of a hit; whether the enemy is
// ready to be hit again.
kit::Value Script_anon_40_8_40_qvl_Object_ENEMY_Create_0(kit::Args args)
{
    using namespace core::enemy;
    const Value amount = args[0];
    line(1);
    const Value divisor = args.opt(1, 2);
    line(2);
    bool ready = Value(hit_cooldown) == Value(0);
    line(3);
    hit_cooldown = Value(hit_cooldown) - amount / divisor;
    line(4);
    if (!Value(hit_cooldown).Truth()) {
        timr = Value(timr) - amount / divisor;
        hits = Value(hits) - Value(0.5);
        timr = max(timr, 0);
        hits = max(hits, 0);
        hit_cooldown = amount - max(hit_cooldown, 0);
        ready = true;
    }
    line(5);
    return ready;
}

} // namespace game
