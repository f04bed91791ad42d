// The script asset actor_state_bumped: whether a bumper may launch the player
// (tumbo_can_bump), the launch itself (tumbo_bump) and the state without
// input that carries a normal-form player until it lands, meets a wall or the
// bump time runs out (actor_state_bumped).

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::bumped {

inline Var states{"states"};

} // namespace player_swole::bumped

// tumbo_can_bump(): the player is alive and in a state a launch may replace.
kit::Value Script_tumbo_can_bump(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::bumped;
    line(1);
    const Value s = statics([](const Value& st) {
        st[states] = Array(actor_state_normal, actor_state_dash, actor_state_punch, actor_state_punch_up,
                           actor_state_ground_pound, actor_state_cannon_ball, actor_state_bumped,
                           swumbo_state_normal, swumbo_state_punch, swumbo_state_punch_up,
                           swumbo_state_ground_pound, swumbo_state_cannon_ball);
    });
    line(2);
    return Value(Value(death_state) == 0 && array_contains(s[states], state).Truth());
}

// tumbo_bump(h, v, n, [f]): launch at (h, v) for at least max(n, f) frames,
// the first f of them without gravity.
kit::Value Script_tumbo_bump(kit::Args args)
{
    using namespace player_swole;
    const Value h = args[0], v = args[1], n = args[2];
    line(1);
    const Value f = args.opt(3, 0);
    line(2);
    destroy_hitbox();
    PlatterStop(snd_float_loop);
    line(3);
    hspd = h;
    vspd = v;
    line(4);
    if (abs(hspd) > 0.5) xscale = sign(hspd);
    line(5);
    floating = false;
    grounded = false;
    dash_timer = 0;
    line(6);
    if (abs(h) > abs(v)) {
        xgum = 1.6;
        ygum = 0.6;
    } else {
        xgum = 0.6;
        ygum = 1.6;
    }
    line(7);
    if (is_swole) {
        state = Value(swumbo_state_normal);
    } else {
        bump_fly = f;
        bump_timr = max(n, f);
        state = Value(actor_state_bumped);
    }
    return Value();
}

// actor_state_bumped(): one frame of the launch; no input is read.
kit::Value Script_actor_state_bumped(kit::Args)
{
    using namespace player_swole;
    line(1);
    sprite_index = spr_tumbo_launched;
    ispeed = 0.3;
    line(2);
    if (bump_fly <= 0) {
        vspd = core::manager::min(vspd + grav, kBumpMaxVspd);
    } else {
        bump_fly -= 1;
    }
    line(3);
    const Value h0 = hspd;
    line(4);
    collide();
    line(5);
    check_grounded();
    line(6);
    if (is_swimming().Truth()) {
        on_enter_swim();
        return Value();
    }
    line(7);
    const Value t = bump_timr;
    bump_timr -= 1;
    if (t <= 0 || grounded || (h0 != 0 && hspd == 0)) {
        bump_timr = 0;
        state = Value(actor_state_normal);
    }
    line(8);
    animate_actor();
    return Value();
}

} // namespace game
