// The player state actor_state_punch: the punch to the side the player
// faces. It hovers the player, lets an air punch's push die away, opens the
// attack area from the fifth animation frame and hands back to the normal
// state when the animation has run once.

#include "game/core/player_states/PunchSteps.h"

namespace game {

// actor_state_punch(): one frame of the side punch.
kit::Value Script_actor_state_punch(kit::Args)
{
    using namespace core::player_moves;
    const Value t = tune;
    line(1);
    vspd = 0;
    line(2);
    if (Value(hspd) != 0 && t[punch_bump] > 0) {
        hspd = approach(hspd, 0, t[punch_bump_decay]);
        collide_bounce(0, 0);
    } else {
        PunchStandStill();
    }
    line(3);
    sprite_index = spr_tumbo_punch;
    line(4);
    PunchCountJumpBuffer(t);
    line(5);
    if (iindex >= kPunchHitFrame) {
        if (!hitbox_exists()) {
            create_hitbox(x, y, spr_tumbo_punch, kNormalFormHitFlags, Value(90) - Value(xscale) * Value(90));
        }
        if (punch_dig(xscale, 0)) return undefined;
        PunchGeyserDash();
    }
    line(6);
    if (animate_actor()) {
        ispeed = 0.15;
        timrp = 0;
        state = actor_state_normal;
        destroy_hitbox();
        PunchBufferedJump(t);
    }
    return undefined;
}

} // namespace game
