// The player state swumbo_state_punch: the swole side punch. The player
// stays where it is, a fresh attack area is made every frame from the
// second animation frame on, and the punch leaves a forward launch behind
// for the normal state that follows.

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::punch {

// From this animation frame on the side punch has its attack area.
constexpr double kHitFrame = 1;
// The launch the side punch leaves behind.
constexpr double kLaunchH = 8, kLaunchV = -2;

} // namespace player_swole::punch

// swumbo_state_punch(): one frame of the swole side punch.
kit::Value Script_swumbo_state_punch(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::punch;
    line(1);
    destroy_hitbox();
    line(2);
    vspd = 0;
    line(3);
    sprite_index = spr_swumbo_punch;
    ispeed = sprite_get_speed(sprite_index);
    line(4);
    if (iindex >= kHitFrame) {
        create_hitbox(x, y, spr_swumbo_punch, kSwoleHitFlags, Value(90) - Value(xscale) * Value(90));
        if (punch_dig(xscale, 0).Truth()) return Value();
    }
    line(5);
    hspd = Value(xscale) * kLaunchH;
    vspd = kLaunchV;
    line(6);
    if (animate_actor().Truth()) {
        sprite_index = spr_swumbo_override;
        PlatterPlay("punch"_s);
        ispeed = 0.15;
        timrp = 0;
        state = Value(swumbo_state_normal);
        destroy_hitbox();
    }
    return Value();
}

} // namespace game
