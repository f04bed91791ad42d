// The fishpig boss's answers to hits. Only the swole player hurts it: the
// boss squeals and bounces around the view until the player's strong form
// ends, and then dies. Any other attacker makes a fake hit: a recoil, a
// glide back to the point of the hit and the interrupted state resumed, or,
// when the hit asks to advance, a glide on to the start of the next path.
// The player in normal form does nothing to it.

#include "game/enemies/bosses/fishpig/FishpigNames.h"

namespace game {

namespace enemies::bosses::fishpig {

// A real hit's knock-back is at least this fast; the combo grows by one for
// every kComboStep of it.
constexpr double kKnockMin = 3, kComboStep = 2.2;
constexpr double kRealCooldown = 8, kFakeCooldown = 15, kFakePush = 3;
// The recoil's damping and length, and the glide's share per frame.
constexpr double kRecoilDamping = 0.8, kRecoilFrames = 25, kGlideShare = 0.12;
// The squeal's bounce, its base speed cap and the trail's period.
constexpr double kBounce = 1.1, kSqueelCap = 5, kTrailPeriod = 4;

bool StateIs(const Var& method)
{
    return Value(state) == Value(method);
}

} // namespace enemies::bosses::fishpig

using namespace enemies::bosses::fishpig;

// FakeHit(direction, speed, advance): a hit that does not hurt.
kit::Value Script_anon_40_21_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args args)
{
    const Value push_dir = args[0], push_speed = args[1], advance = args[2];
    line(1);
    if (StateIs(fake_hurt)) {
        fake_advance = Value(fake_advance).Truth() || advance.Truth();
        return kit::Value();
    }
    line(2);
    if (StateIs(fake_return)) {
        if (advance.Truth()) fake_go_next();
        return kit::Value();
    }
    line(3);
    fake_prev = state;
    fake_hx = x;
    fake_hy = y;
    fake_advance = false;
    line(4);
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) - 1);
    PlatterPlay(snd_sfx_135);
    screenpause(4);
    screenshake(2, 4);
    line(5);
    xgum = 1.5;
    ygum = 1.5;
    line(6);
    fake_advance = Value(fake_advance).Truth() || advance.Truth();
    fake_timr = 0;
    line(7);
    hspd = lengthdir_x(push_speed, push_dir);
    vspd = lengthdir_y(push_speed, push_dir);
    line(8);
    state = fake_hurt;
    return kit::Value();
}

// fake_hurt(): the recoil, 26 frames of a push that dies away.
kit::Value Script_anon_40_22_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sprite_index = spr_fishpig_hurt;
    line(2);
    x += hspd;
    y += vspd;
    line(3);
    hspd *= kRecoilDamping;
    vspd *= kRecoilDamping;
    line(4);
    fake_timr += 1;
    if (fake_timr > kRecoilFrames) {
        hspd = 0;
        vspd = 0;
        if (Value(fake_advance).Truth()) fake_go_next();
        state = fake_return;
    }
    return kit::Value();
}

// fake_go_next(): the glide's goal becomes the start of the next path,
// from where the boss is now.
kit::Value Script_anon_40_23_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    fake_advance = false;
    line(2);
    const Value ox = x, oy = y;
    line(3);
    path_state += 1;
    start_path();
    line(4);
    fake_prev = state;
    fake_hx = x;
    fake_hy = y;
    line(5);
    x = ox;
    y = oy;
    line(6);
    state = fake_return;
    return kit::Value();
}

// fake_return(): the glide back, 12 percent of the way a frame.
kit::Value Script_anon_40_24_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sprite_index = spr_fishpig_ride;
    line(2);
    x = lerp(x, fake_hx, kGlideShare);
    y = lerp(y, fake_hy, kGlideShare);
    line(3);
    sway();
    update_bboxes();
    line(4);
    if (point_distance(x, y, fake_hx, fake_hy) < 1) {
        x = fake_hx;
        y = fake_hy;
        state = fake_prev;
    }
    return kit::Value();
}

// squeel_piggy(): the squeal, bouncing off solids and the view's edges,
// spinning and trailing, until the player's strong form ends.
kit::Value Script_anon_40_25_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sprite_index = spr_fishpig_hurt;
    starts_combo = true;
    destroy_hitbox();
    line(2);
    // Out of the ground a pixel at a time, but never further than the room
    // is high: a boss buried in ground reaching to the top would climb on
    // for ever.
    const Value ground = get_ground_types();
    const double limit = Value(room_height).Real();
    for (double lifted = 0; lifted < limit && place_meeting(x, y, ground).Truth(); ++lifted) y -= 1;
    line(3);
    const Value c = arena_collide_bounce(kBounce, kBounce);
    line(4);
    ispeed = Value(sprite_get_speed(sprite_index)) + Value(hits) * 0.002;
    line(5);
    if (Value(c[collide_x]).Truth() || Value(c[collide_y]).Truth()) {
        const Value g = clamp(abs_value(vspd) * 0.3333333333333333 * 2, 0.6, 1.2);
        PlatterPlay("e_bounce"_s, undefined, g);
    }
    line(6);
    iangle += Value(hspd) * hspd * sign(hspd) * 0.8 + ln(hits);
    line(7);
    const Value cap = Value(kSqueelCap) + ln(hits);
    vspd = clamp(vspd, -cap, cap);
    hspd = clamp(hspd, -cap, cap);
    line(8);
    const Value taken = harm_bounce_timer;
    harm_bounce_timer += 1;
    if (taken % kTrailPeriod == 0) instance_create_depth(x, y, Value(depth) + 1, obj_dust);
    line(9);
    if (!Value(Value(obj_tumbo)[is_swole]).Truth()) start_death();
    return kit::Value();
}

// on_hit(dir): sorts a hit by its attacker, see above.
kit::Value Script_anon_40_29_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    line(2);
    if (hit_cooldown > 0.5) {
        res[skip_hit] = true;
        return res;
    }
    line(3);
    const Value attacker = hit_owner;
    const bool is_player = IsLive(attacker) && attacker[object_index] == Value(obj_tumbo);
    if (is_player && Value(attacker[is_swole]).Truth()) {
        hits = max(1, Value(hits) + 1);
        state = squeel_piggy;
        PlatterPlay("punch"_s);
        PlatterPlay(snd_sfx_135);
        const Value d = point_direction(attacker[x], attacker[y], Value(x) + hspd, Value(y) + vspd);
        const Value s = max(point_distance(0, 0, hspd, vspd), kKnockMin);
        if (!is_nan(d).Truth()) {
            hspd = lengthdir_x(s, d);
            vspd = lengthdir_y(s, d);
            const Value qv = QV;
            qv[combo] = Value(qv[combo]) + floor_of(s / kComboStep);
        }
        hit_cooldown = max(kRealCooldown, Value(20) / (s + 1));
    } else if (!is_player && IsLive(attacker) && !StateIs(squeel_piggy) && !StateIs(dying_like_a_pig) &&
               !StateIs(fake_hurt) && !StateIs(fake_return)) {
        line(4);
        FakeHit(point_direction(attacker[x], attacker[y], x, y), kFakePush, false);
        hit_cooldown = kFakeCooldown;
    }
    line(5);
    res[hit_fail] = !StateIs(squeel_piggy);
    return res;
}

// on_hit_other(): the boss's own hitbox landing changes nothing.
kit::Value Script_anon_40_30_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
