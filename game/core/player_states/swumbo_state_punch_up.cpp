// The player state swumbo_state_punch_up: the swole upward punch. The player
// stays where it is, a fresh attack area is made every frame from the third
// animation frame on, and the punch leaves a rise behind for the normal
// state that follows.

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::punch_up {

// From this animation frame on the upward punch has its attack area.
constexpr double kHitFrame = 2;
// The rise the upward punch leaves behind.
constexpr double kLaunchV = -4;

} // namespace player_swole::punch_up

// swumbo_state_punch_up(): one frame of the swole upward punch.
kit::Value Script_swumbo_state_punch_up(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::punch_up;
    line(1);
    destroy_hitbox();
    line(2);
    hspd = 0;
    vspd = 0;
    line(3);
    sprite_index = spr_swumbo_punch_up;
    ispeed = sprite_get_speed(sprite_index);
    line(4);
    if (iindex >= kHitFrame) {
        create_hitbox(x, y, spr_swumbo_punch_up, kSwoleHitFlags, 90);
        if (punch_dig(0, -1).Truth()) return Value();
    }
    line(5);
    vspd = kLaunchV;
    line(6);
    if (animate_actor().Truth()) {
        iindex = 0;
        ispeed = 0.15;
        timrp = 0;
        destroy_hitbox();
        state = Value(swumbo_state_normal);
    }
    return Value();
}

} // namespace game
