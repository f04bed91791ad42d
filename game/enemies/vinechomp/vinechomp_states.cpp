// The vine chomper head's states: hopping within the leash and seeking the
// player, the wind-up that turns the jaws onto the aim, the lunge to the
// full reach of the chain with its snap, the rest after it and the reel
// back home, where the head's boxes are renewed; and the empty hurt state.

#include "game/enemies/vinechomp/VinechompNames.h"

namespace game {

namespace enemies::vinechomp::states {

// The hop: the fall's bounds and the horizontal speed.
constexpr double kRiseLimit = -6, kFallLimit = 2, kHopSpeed = 2;
// The seek: the circle around the head a player must touch.
constexpr double kSeekRadius = 50;
// The wind-up: the largest turn a frame, the frames before the aimed ticks
// count, the animation speed once aimed.
constexpr double kTurnStep = 5, kWindUpFrames = 15, kAimedAnimation = 0.5;
// The lunge's velocity is this share of the base-to-end offset.
constexpr double kLungeShare = 10;
// A move that changes the lunge's velocity by more than this was blocked;
// an axis stopped by more than the other's allowance stops both.
constexpr double kBlockedChange = 2, kStopAllowance = 4;
// The snap frames start here in the lunge sprite.
constexpr double kSnapFrame = 2;
// The reel-in: a fifth of the way each frame, never below 2 pixels; home
// within 3.
constexpr double kReelShare = 5, kReelLeast = 2, kHome = 3;

} // namespace enemies::vinechomp::states

kit::Value Script_vinechomp_idle_state(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::states;
    line(1);
    sprite_index = spr_vinechomp_head_idle;
    line(2);
    vspd += grav;
    vspd = clamp(vspd, kRiseLimit, kFallLimit);
    line(3);
    iangle = Value(90) - Value(90) * bounce_dir;
    line(4);
    hspd = kHopSpeed * bounce_dir;
    line(5);
    const Value base = owning_base;
    const Value apart = point_distance(x, 0, base[x], 0);
    line(6);
    if (apart < leash_range) {
        move_chains_loose();
    } else {
        bounce_dir = sign(base[x] - x);
        if (bounce_dir == 0) bounce_dir = choose(-1, 1);
        hspd = kHopSpeed * bounce_dir;
        move_chains_taut();
    }
    line(7);
    const Value before = hspd;
    collide_bounce(1, 1);
    line(8);
    if (hspd != before) bounce_dir = -Value(bounce_dir);
    line(9);
    vinechomp_seek_target();
    return kit::Value();
}

kit::Value Script_vinechomp_seek_target(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::states;
    line(1);
    aiming_at = collision_circle(x, y, kSeekRadius, obj_tumbo, false, true);
    line(2);
    const Value cooldown = seek_cooldown;
    if (!cooldown[GetState]().Truth()) {
        cooldown[Tick]();
        return kit::Value();
    }
    line(3);
    const Value target = aiming_at;
    if (target == Value(noone)) return kit::Value();
    const Value toward = point_direction(x, y, target[x], target[y]);
    line(4);
    aim_diff = angle_difference(iangle, toward);
    rot_direction = sign(aim_diff);
    line(5);
    aim_direction = toward;
    line(6);
    // The end point is measured from the base, not from the head.
    const Value reach = leash_range + extra_range;
    chomp_x = lengthdir_x(reach, aim_direction);
    chomp_y = lengthdir_y(reach, aim_direction);
    chomp_x_spd = chomp_x / kLungeShare;
    chomp_y_spd = chomp_y / kLungeShare;
    const Value base = owning_base;
    chomp_x += base[x];
    chomp_y += base[y];
    line(7);
    timr = 0;
    state = vinechomp_prepare_chomp_state;
    cooldown[Tick]();
    return kit::Value();
}

kit::Value Script_vinechomp_prepare_chomp_state(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::states;
    line(1);
    move_chains_taut();
    line(2);
    timr += 1;
    ispeed = 0;
    line(3);
    // The plain difference, not the wrapped one: near 0/360 the head keeps
    // turning the way the seek chose, the long way about.
    const Value turn = min(kTurnStep, abs_of(iangle - aim_direction));
    line(4);
    Value wrapped = iangle + 360;
    wrapped %= Value(360);
    iangle = wrapped;
    line(5);
    if (iangle != aim_direction) {
        if (abs_of(iangle - aim_direction) < turn) {
            iangle = aim_direction;
        } else {
            iangle -= rot_direction * turn;
        }
    }
    line(6);
    if (iangle == aim_direction && timr > kWindUpFrames) {
        ispeed = kAimedAnimation;
        if (Value(timer)[Tick]().Truth()) state = vinechomp_chomp_state;
    }
    return kit::Value();
}

kit::Value Script_vinechomp_chomp_state(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::states;
    line(1);
    sprite_index = spr_vinechomp_head_chomp;
    hspd = chomp_x_spd;
    vspd = chomp_y_spd;
    const Value was_h = hspd, was_v = vspd;
    line(2);
    collide();
    line(3);
    const bool blocked = point_distance(was_h, was_v, hspd, vspd) > kBlockedChange;
    line(4);
    if (x == chomp_x || abs_of(x - chomp_x) < abs_of(chomp_x_spd)) {
        x = chomp_x;
        hspd = 0;
    }
    line(5);
    if (y == chomp_y || abs_of(y - chomp_y) < abs_of(chomp_y_spd)) {
        y = chomp_y;
        vspd = 0;
    }
    line(6);
    if (point_distance(hspd, vspd, chomp_x_spd, chomp_y_spd) > kStopAllowance) {
        hspd = 0;
        vspd = 0;
    }
    line(7);
    if (hspd != 0 || vspd != 0) {
        iindex = 0;
        if (point_distance(x, y, chomp_x, chomp_y) < extra_range) {
            iindex = 1;
            PlatterPlay("chomp"_s);
        }
    }
    line(8);
    if (blocked || (hspd == 0 && vspd == 0) || exceeds_max_range().Truth()) {
        if (blocked) PlatterPlay("digdive"_s);
        Value snap = iindex;
        snap %= Value(image_number) - kSnapFrame;
        iindex = kSnapFrame + snap;
        if (Value(anim_time)[Tick]().Truth()) sprite_index = spr_vinechomp_head_cooldown;
        state = vinechomp_chomp_cooldown_state;
    }
    line(9);
    move_chains_taut();
    return kit::Value();
}

kit::Value Script_vinechomp_chomp_cooldown_state(kit::Args)
{
    using namespace enemies::vinechomp;
    line(1);
    sprite_index = spr_vinechomp_head_cooldown;
    line(2);
    move_chains_taut();
    line(3);
    if (Value(go_home)[Tick]().Truth()) state = vinechomp_return_home_state;
    return kit::Value();
}

kit::Value Script_vinechomp_return_home_state(kit::Args)
{
    using namespace enemies::vinechomp;
    using namespace enemies::vinechomp::states;
    line(1);
    const Value toward = point_direction(x, y, xstart, ystart);
    const Value dist = point_distance(x, y, xstart, ystart);
    line(2);
    const Value step = max(kReelLeast, dist / kReelShare);
    x += lengthdir_x(step, toward);
    y += lengthdir_y(step, toward);
    line(3);
    move_chains_taut();
    line(4);
    if (point_distance(x, y, xstart, ystart) <= kHome) {
        chomp_x_spd = 0;
        chomp_y_spd = 0;
        chomp_x = x;
        chomp_y = y;
        hspd = 0;
        vspd = 0;
        create_hurtbox(x, y, spr_vinechomp_head_idle, integer(kEnemyTeam));
        create_hitbox(x, y, spr_vinechomp_head_chomp, undefined, undefined, integer(kEnemyTeam));
        state = vinechomp_idle_state;
    }
    return kit::Value();
}

// The hurt state does nothing; the head's leash leaves a head in it alone.
kit::Value Script_vinechomp_hurt_state(kit::Args)
{
    return kit::Value();
}

} // namespace game
