// The shrewy boss's hit handling: only a struck-back boulder hurts it, and
// only while it can be hit (idle or stomping); a swole player kills it with
// any hit; other hits redirect its knock-back, deflect its tornado, make it
// dodge or cut its wind-up short.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::hits {

using namespace shrewy;

// The knock-back speed of a damaging hit, the cool-downs after one and
// after a re-hit, the knock-back's lengthening per re-hit.
constexpr double kKnockBack = 4, kHitCooldown = 8, kRehitMinCooldown = 8, kRehitCooldownScale = 20,
                 kRehitLonger = 8;
// The combo's share of a re-hit's speed, and a deflection's speed kept.
constexpr double kRehitComboDivisor = 2.2, kDeflectKeep = 0.95;
// Below this health (before the hit) a damaging hit drops a mega boulder.
constexpr double kMegaBelowHp = 4, kMegaTiles = 4;
// The dodge's speed.
constexpr double kAvoidSpeed = 4;

// The result struct with its four fields.
Value Results(bool fail, bool combo, bool force, bool skip)
{
    const Value r = Value(HURTBOX)[get_on_hit_results_struct]();
    r[hit_fail] = fail;
    r[should_combo] = combo;
    r[force_hit] = force;
    r[skip_hit] = skip;
    return r;
}

// Every ordinary boulder breaks after a short staggered pause; whether a
// mega boulder is in play.
bool BreakOrdinaryBoulders()
{
    bool mega_seen = false;
    with(obj_boss_shrewy_boulder, [&] {
        if (Value(is_mega).Truth()) {
            mega_seen = true;
            return;
        }
        shrewy_hit = true;
        pause_frames = irandom_range(1, 4);
        death_state = integer(DEAD);
    });
    return mega_seen;
}

// A struck boulder's hit: health lost, boulders broken, a mega boulder
// from the third hit on, the knock-back away from it.
Value BoulderHit(const Value& r, const Value& owner)
{
    line(8);
    const bool mega_seen = BreakOrdinaryBoulders();
    if (Value(hp) < kMegaBelowHp && !mega_seen) {
        PlatterPlay(kImpactSound);
        const Value manager = QV;
        const Value c = manager[cam_x] + manager[cam_w] / 2;
        create_actor_instance(c + TileToDist(kMegaTiles * sign(c - x)), manager[cam_y], layer,
                              obj_boss_shrewy_boulder, Struct({{ignore_cull_test, ignore_cull_test}, {is_mega, true}}));
    }
    iindex = 0;
    harm_bounce_timer = harm_bounce_max_time;
    hit_cooldown = kHitCooldown;
    hp -= 1;
    if (hp <= panicked_hp) is_panicked = true;
    const Value d = point_direction(owner[x], owner[y], x, y);
    hspd = lengthdir_x(kKnockBack, d);
    vspd = lengthdir_y(kKnockBack, d);
    in_tornado = false;
    if (sign(hspd) != 0) xscale = sign(hspd);
    yscale = 1;
    array_resize(gummies, 0);
    xgum = 2;
    ygum = 2;
    kick_started = false;
    AddGummy(1, 1, 6);
    state = shrewy_harmed_state;
    idle_time = 0;
    PlatterPlay(kHitSound);
    if (hp == 0) KillActor();
    r[hit_fail] = false;
    r[should_combo] = true;
    r[force_hit] = true;
    return r;
}

// A hit during the knock-back: the same speed, sent away from the attacker.
Value Rehit(const Value& r, const Value& owner)
{
    line(9);
    PlatterPlay("punch"_s);
    const Value d = point_direction(owner[x], owner[y], Value(x) + hspd, Value(y) + vspd);
    const Value s = point_distance(0, 0, hspd, vspd);
    if (!is_nan(d).Truth()) {
        hspd = lengthdir_x(s, d);
        vspd = lengthdir_y(s, d);
        const Value manager = QV;
        manager[combo] += floor_of(s / kRehitComboDivisor);
    }
    r[hit_fail] = false;
    harm_bounce_timer += kRehitLonger;
    hit_cooldown = max_of(kRehitMinCooldown, kRehitCooldownScale / max_of(s, 1));
    return r;
}

// The dodge of a stomp or idle interrupted by a hit of the player's side.
void Dodge(const Var& interrupted, const Value& owner)
{
    last_state = interrupted;
    avoid_hspd = kAvoidSpeed * sign(owner[x] - x);
    avoid_target = owner;
    state = shrewy_avoid_state;
}

} // namespace enemies::bosses::shrewy::hits

// on_hit(hit_dir): see the file's head; the result struct tells the hitbox
// how its hit went.
kit::Value Script_anon_40_18_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args args)
{
    using namespace enemies::bosses::shrewy::hits;
    const Value dir = args[0];
    line(1);
    if (death_state != 0) {
        starts_combo = true;
        return parent_on_hit(dir);
    }
    line(2);
    pause_frames = 0;
    array_resize(opts, 0);
    line(3);
    const Value r = Results(true, false, true, true);
    line(4);
    if (Value(hit_cooldown).Truth()) return r;
    line(5);
    r[skip_hit] = false;
    line(6);
    const Value owner = hit_owner;
    bool exists = false, struck_boulder = false, swole_player = false;
    Value player = noone;
    with(owner, [&] {
        exists = true;
        if (object_index == Value(obj_boss_shrewy_boulder)) {
            if (Value(state) == Value(player_hit)) struck_boulder = true;
        } else if (object_index == Value(obj_tumbo)) {
            if (player == noone) player = id;
            if (Value(is_swole).Truth()) swole_player = true;
        }
    });
    if (swole_player) {
        KillActor();
        return kit::Value();
    }
    line(7);
    if (!exists) return r;
    if (struck_boulder && Value(can_hit).Truth()) return BoulderHit(r, owner);
    if (InState(state, shrewy_harmed_state)) return Rehit(r, owner);
    line(10);
    if (Value(in_tornado).Truth()) {
        static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) - 1);
        if (player != noone) {
            const Value s = point_distance(0, 0, hspd, vspd);
            const Value s2 = s * kDeflectKeep;
            const Value d = point_direction(player[x], player[y], x, y);
            hspd = lengthdir_x(s2, d);
            vspd = lengthdir_y(s2, d);
            const Value manager = QV;
            manager[combo] += abs_of(round_of((s - s2) * 10));
            return r;
        }
    }
    line(11);
    if (hit_team != 0) return kit::Value();
    line(12);
    if (InState(state, shrewy_stomp_state)) {
        Dodge(shrewy_stomp_state, owner);
        r[hit_fail] = true;
        return r;
    }
    if (InState(state, shrewy_tornado_state)) {
        windup_count = 6;
    } else if (InState(state, shrewy_idle_state)) {
        Dodge(shrewy_idle_state, owner);
    }
    line(13);
    return r;
}

} // namespace game
