// The player state actor_state_normal: walking, running, jumping, falling
// and floating in the normal form, with the sprite, animation speed and
// sounds of each, and the hand-over to the punches and the ground pound.

#include "game/core/player_states/MovesNames.h"

namespace game {

namespace core::actor_state_normal_fn {

using namespace core::player_moves;

// The camera's dead zone grows below a floating player, so the view shows
// more of where the float is going.
constexpr double kFloatDeadzoneTop = 32, kFloatDeadzoneBottom = -64;

// The push factor of an air punch: full for the first since the player
// stood on ground, weaker for the second and every later one.
Value AirFactor(const Value& t)
{
    const Value used = air_punches;
    if (used == 0) return 1;
    if (used == 1) return t[punch_bump_2nd];
    return t[punch_bump_3rd];
}

// What every attack start does first.
void StartAttack()
{
    floating = false;
    PlatterPlay("punch"_s);
    iindex = 0;
    ispeed = 0.4;
}

} // namespace core::actor_state_normal_fn

// actor_state_normal(): one frame of the normal state.
kit::Value Script_actor_state_normal(kit::Args)
{
    using namespace core::actor_state_normal_fn;
    const Value t = tune;
    const Value boost = rec_boost_jump;
    line(1);
    timrp += 1;
    gp_frames = 0;
    line(2);
    if (copter_hold) {
        if (!j_jump_held || grounded) {
            copter_hold = false;
        } else if (Value(vspd) >= 0 && !floating) {
            floating = true;
            copter_hold = false;
        }
    }
    line(3);
    if (t[punch_buffer] > 0) {
        if (j_action_pressed && timrp < kPunchLockout) {
            punch_buffered = t[punch_buffer];
        } else if (punch_buffered > 0) {
            punch_buffered -= 1;
        }
        if (punch_buffered > 0 && timrp >= kPunchLockout) {
            j_action_pressed = true;
            punch_buffered = 0;
        }
    }
    line(4);
    ignore_owp = false;
    line(5);
    Value g = grav;
    line(6);
    if (grounded) {
        ispeed = 0.18;
        floating = false;
    } else {
        if (!j_jump_held && !j_action_held) {
            floating = false;
        } else if (floating || Value(vspd) < 0) {
            g = float_;
        }
        if (!floating && j_jump_pressed) floating = true;
        if (floating && instance_place(x, y, obj_geyser) == noone) {
            sprite_index = spr_tumbo_float;
            const Value falling = Value(vspd) > 0;
            const Value qv = QV;
            with(qv[follow_target], [&] {
                if (Value(object_index) == Value(obj_tumbo_cam) && falling) {
                    qv[shift_deadzone](0, 0, kFloatDeadzoneTop, kFloatDeadzoneBottom);
                }
            });
            ispeed = 0.7;
            vspd = min(vspd, kFloatCap);
        } else {
            sprite_index = spr_tumbo_air;
            ispeed = max(0.2, abs_of(vspd) * Value(0.1));
        }
        vspd += g;
        vspd = clamp(vspd, -kMaxVspd, kMaxVspd);
    }
    line(7);
    if (Value(sprite_index) != Value(spr_tumbo_air)) {
        destroy_hitbox();
    } else if (hitbox_exists()) {
        // Rising from a launch keeps the attack area and its pose.
        if (Value(vspd) <= 0) {
            sprite_index = spr_tumbo_launched;
        } else {
            destroy_hitbox();
        }
    }
    line(8);
    if (j_right) {
        xscale = 1;
    } else if (j_left) {
        xscale = -1;
    }
    line(9);
    if (Value(j_hor) != 0) {
        if (grounded) {
            sprite_index = spr_run;
            const Value f = floor(iindex);
            if ((f == 1 || f == 3) && Value(last_footstep) != f) {
                PlatterPlay("step"_s);
                last_footstep = f;
            }
        }
        hspd = approach(hspd, Value(j_hor) * Value(spd), acch);
    } else {
        if (grounded) sprite_index = spr_idle;
        hspd = approach(hspd, 0, acch);
    }
    line(10);
    if (Value(hspd) == 0 && Value(vspd) == 0) ispeed = 0.13;
    line(11);
    if (j_action_pressed) {
        destroy_hitbox();
        j_action_buffer = integer(0);
        if (timrp >= kPunchLockout) {
            const Value w = AirFactor(t);
            if (j_up) {
                StartAttack();
                if (!grounded && t[punch_bump_up] > 0) {
                    hspd = 0;
                    vspd = -t[punch_bump_up] * w;
                    air_punches += 1;
                }
                xgum = 0.3;
                ygum = 2;
                state = actor_state_punch_up;
            } else if (j_down) {
                StartAttack();
                vspd += grav;
                xgum = 0.3;
                ygum = 2;
                state = actor_state_ground_pound;
            } else {
                StartAttack();
                hspd = 0;
                vspd = 0;
                if (!grounded && t[punch_bump] > 0) {
                    hspd = Value(xscale) * t[punch_bump] * w;
                    air_punches += 1;
                }
                xgum = 2;
                ygum = 0.3;
                state = actor_state_punch;
            }
        }
    }
    line(12);
    if (j_jump_pressed && grounded) {
        xgum = 0.5;
        ygum = 2;
        vspd = Value(kJumpSpeed) * boost;
        grounded = false;
        // A platform moving upwards adds its rise to the jump.
        const Value platform = instance_place(x, Value(y) + 2, obj_moving_platform);
        if (platform != noone && instance_exists(platform)) {
            vspd += min(platform[simulate_last_move_y](), 0);
            collide();
        }
        PlatterPlay("jump"_s);
    }
    line(13);
    if (check_spring()) return undefined;
    line(14);
    if (is_swimming()) on_enter_swim();
    line(15);
    const Value cannon = instance_place(x, y, obj_cannon);
    if (cannon != noone && !cannon[launching]) enter_cannon(cannon);
    line(16);
    if (floating) {
        if (!PlatterIsPlaying(snd_float_loop)) PlatterPlay(snd_float_loop);
    } else {
        PlatterStop(snd_float_loop);
    }
    line(17);
    collide();
    line(18);
    check_grounded();
    if (grounded) {
        const Value qv = QV;
        if (qv[combo]) cashout_obj[start_payout]();
        qv[combo] = 0;
    }
    line(19);
    animate_actor(anim_scale);
    return undefined;
}

} // namespace game
