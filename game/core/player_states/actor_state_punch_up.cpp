// The player state actor_state_punch_up: the punch upwards. An air punch
// rises and slows to a hover; the attack area, from the fifth animation
// frame, hits straight up; the animation's end hands back to the normal
// state.

#include "game/core/player_states/PunchSteps.h"

namespace game {

// actor_state_punch_up(): one frame of the upward punch.
kit::Value Script_actor_state_punch_up(kit::Args)
{
    using namespace core::player_moves;
    const Value t = tune;
    line(1);
    hspd = 0;
    line(2);
    if (Value(vspd) < 0 && t[punch_bump_up] > 0) {
        vspd = approach(vspd, 0, t[punch_bump_decay]);
        collide_bounce(0, 0);
    } else {
        vspd = 0;
        PunchStandStill();
    }
    line(3);
    sprite_index = spr_tumbo_punch_up;
    line(4);
    PunchCountJumpBuffer(t);
    line(5);
    if (iindex >= kPunchHitFrame) {
        if (!hitbox_exists()) create_hitbox(x, y, spr_tumbo_punch_up, kNormalFormHitFlags, 90);
        if (punch_dig(0, -1)) return undefined;
        PunchGeyserDash();
    }
    line(6);
    if (animate_actor()) {
        iindex = 0;
        ispeed = 0.15;
        timrp = 0;
        destroy_hitbox();
        state = actor_state_normal;
        PunchBufferedJump(t);
    }
    return undefined;
}

} // namespace game
