// The player state swumbo_state_normal: walking, running, jumping and the
// slow floating climb of the swole form. The swole body is itself an attack,
// so a hitbox is made around the player every frame.

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::normal {

// The swole form runs this much faster than the normal form.
constexpr double kRunFactor = 1.3;
// A swole jump, and the lift every floating frame starts from.
constexpr double kJumpSpeed = -2.5, kFloatLift = -1.5;
// Neither way does the swole form move faster vertically.
constexpr double kMaxVspd = 5;

// What every attack start does first.
inline void StartAttack()
{
    floating = false;
    iindex = 0;
    ispeed = 0.4;
}

} // namespace player_swole::normal

// swumbo_state_normal(): one frame of the swole form's normal state.
kit::Value Script_swumbo_state_normal(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::normal;
    line(1);
    timrp += 1;
    line(2);
    create_hitbox(x, y, spr_swumbo_float, kSwoleHitFlags);
    line(3);
    Value g = grav;
    line(4);
    if (grounded) {
        ispeed = 0.15;
        floating = false;
    } else {
        if (!j_jump_held && !j_action_held) {
            floating = false;
        } else if (floating || Value(vspd) < 0) {
            g = float_;
        }
        if (!floating && j_jump_pressed) floating = true;
        if (floating) {
            sprite_index = spr_swumbo_float;
            ispeed = 0.7;
            vspd = kFloatLift;
        } else {
            sprite_index = spr_swumbo_air;
            ispeed = 0.3;
        }
        vspd += g;
        vspd = clamp(vspd, -kMaxVspd, kMaxVspd);
    }
    line(5);
    if (j_right) {
        xscale = 1;
    } else if (j_left) {
        xscale = -1;
    }
    line(6);
    if (Value(j_hor) != 0) {
        if (grounded) {
            sprite_index = spr_swumbo_run;
            const Value f = floor(iindex);
            if ((f == 1 || f == 3) && Value(last_footstep) != f) {
                PlatterPlay("step"_s);
                last_footstep = f;
            }
        }
        hspd = approach(hspd, Value(j_hor) * Value(spd) * kRunFactor, acch);
    } else {
        if (grounded) sprite_index = spr_swumbo_idle;
        hspd = approach(hspd, 0, acch);
    }
    line(7);
    if (Value(hspd) == 0 && Value(vspd) == 0) ispeed = 0.1;
    line(8);
    if (j_action_pressed && timrp >= kSwolePunchLockout) {
        if (j_up) {
            StartAttack();
            PlatterPlay("punch"_s);
            state = Value(swumbo_state_punch_up);
        } else if (j_down) {
            StartAttack();
            PlatterPlay("punch"_s);
            vspd += grav;
            state = Value(swumbo_state_ground_pound);
        } else {
            StartAttack();
            hspd = 0;
            vspd = 0;
            state = Value(swumbo_state_punch);
        }
    }
    line(9);
    if (j_jump_pressed && grounded) {
        vspd = kJumpSpeed;
        grounded = false;
        PlatterPlay("jump"_s);
    }
    line(10);
    if (check_spring().Truth()) return Value();
    line(11);
    if (is_swimming().Truth()) on_enter_swim(true);
    line(12);
    const Value cannon = instance_place(x, y, obj_cannon);
    if (cannon != Value(noone) && !cannon[launching].get().Truth()) swumbo_enter_cannon(cannon);
    line(13);
    if (floating) {
        if (!PlatterIsPlaying(snd_motor_loop).Truth()) PlatterPlay(snd_motor_loop);
    } else {
        PlatterStop(snd_motor_loop);
    }
    line(14);
    collide();
    check_grounded();
    ignore_owp = false;
    line(15);
    if (!floating && sprite_override_timer > 0) {
        sprite_override_timer -= 1;
        sprite_index = spr_swumbo_override;
        ispeed = 0.5;
    }
    line(16);
    animate_actor();
    return Value();
}

} // namespace game
