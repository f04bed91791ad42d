// Three states of the shrewy boss around its digging: the flying kick out
// of the ground, the spinning dodge past an attacker whose hit did not hurt
// it, and the knock-back bounce after a hit that did.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::reactions {

using namespace shrewy;

// The landing's press onto the ground.
constexpr double kLandPress = 7;
// The dodge's speed, and how far behind the boss the attacker must be for
// it to end.
constexpr double kAvoidSpeed = 4, kPastTarget = 32;
// The pop-up at a dodge's end.
constexpr double kPopUp = -3;
// The knock-back: its bounce factor, speed limit and the limit's rise per
// lost point of health; the spin it gives; a trail every so many frames.
constexpr double kHarmBounce = 1.1, kHarmSpeedBase = 4.4, kHarmSpeedPerHp = 1.1, kHarmSpin = 0.8,
                 kTrailEvery = 4;

} // namespace enemies::bosses::shrewy::reactions

// shrewy_kick_state(): the kick through the air, once the boss is out of
// the plain solid; its landing goes back to the interrupted state or idle.
kit::Value Script_anon_40_4_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::reactions;
    line(1);
    can_hit = false;
    sprite_index = kKickSprite;
    line(2);
    if (place_meeting(x, y, kPlainSolid).Truth()) return kit::Value();
    line(3);
    const Value contact = collide_bounce(1, 0);
    line(4);
    if (!Value(kick_started).Truth()) PlatterPlay("punch"_s);
    kick_started = true;
    line(5);
    create_hitbox(x, y, sprite_index, undefined, undefined, integer(kEnemyTeam), undefined);
    line(6);
    if (Value(contact[collide_y]).Truth()) {
        sprite_index = spr_shrewy_idle;
        destroy_hitbox();
        vspd = kLandPress;
        collide(undefined, undefined);
        AddGummy(1.5, 0.7, 6);
        kick_started = false;
        const Value back = last_state;
        state = is_method(back).Truth() ? back : Value(shrewy_idle_state);
    }
    return kit::Value();
}

// shrewy_avoid_state(): spinning along the ground towards and past the
// attacker; then a pop-up and out of the ground again.
kit::Value Script_anon_40_8_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::reactions;
    line(1);
    sprite_index = spr_shrewy_spin;
    can_hit = false;
    iangle = 0;
    in_tornado = false;
    idle_time = 0;
    line(2);
    if (avoid_hspd == 0) avoid_hspd = kAvoidSpeed * choose(-1, 1);
    line(3);
    hspd = avoid_hspd;
    xscale = sign(hspd);
    line(4);
    spin_snd();
    line(5);
    ispeed = 0.6;
    animate_actor(undefined);
    line(6);
    const Value contact = collide_bounce(0, 0);
    line(7);
    const Value target = avoid_target;
    const bool gone = !instance_exists(target).Truth();
    const bool past = !gone && (target[x] - x) * -Value(xscale) > kPastTarget;
    if (!Value(contact[collide_x]).Truth() && !gone && !past) return kit::Value();
    line(8);
    hspd = 0;
    if (target.Truth()) {
        avoid_target = noone;
        create_hitbox(x, y, sprite_index, ini_team, 0, integer(kEnemyTeam), true);
        vspd = kPopUp;
        state = shrewy_exit_dig;
    } else {
        const Value before = avoid_cooldown;
        avoid_cooldown -= 1;
        if (before < 0) {
            PlatterStop(kSpinSound);
            state = shrewy_exit_dig;
            last_state = undefined;
        }
    }
    return kit::Value();
}

// shrewy_harmed_state(): bouncing round the arena, spinning and leaving a
// trail, faster with each point of health lost; then into the ground.
kit::Value Script_anon_40_6_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::reactions;
    line(1);
    last_state = undefined;
    can_hit = false;
    sprite_index = hurt_sprite;
    starts_combo = true;
    destroy_hitbox();
    line(2);
    const Value contact = arena_collide_bounce(kHarmBounce, kHarmBounce, undefined, undefined);
    line(3);
    if (Value(contact[collide_x]).Truth() || Value(contact[collide_y]).Truth()) {
        PlatterPlay("e_bounce"_s, undefined, clamp(abs_of(vspd) * 2 / 3, 0.6, 1.2));
    }
    line(4);
    iangle += Value(hspd) * abs_of(hspd) * kHarmSpin;
    line(5);
    const Value limit = kHarmSpeedBase + kHarmSpeedPerHp * (Value(starting_hp) - hp);
    const Value speed = point_distance(0, 0, hspd, vspd);
    if (speed > limit) {
        const Value f = limit / speed;
        hspd *= f;
        vspd *= f;
    }
    line(6);
    const Value before = harm_bounce_timer;
    harm_bounce_timer -= 1;
    if (before <= 0) {
        vspd = 4;
        sprite_index = spr_shrewy_spin;
        pause_frames = 4;
        AddGummy(2, 0.5, 8, 3);
        AddGummy(0.5, 2, 4, 20);
        iangle = 0;
        starts_combo = can_start_combo;
        state = shrewy_dig;
    }
    line(7);
    if (Value(harm_bounce_timer) % kTrailEvery == 0) instance_create_depth(x, y, Value(depth) + 1, kTrail);
    return kit::Value();
}

} // namespace game
