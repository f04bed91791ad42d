// The player state tumbo_clear: the level-clear pose, which springs once for
// every press of the action verb.

#include "game/core/player_states/SwoleNames.h"
#include "game/input/InputConstants.h"

namespace game {

// tumbo_clear(): one frame of the pose; the player neither moves nor leaves.
kit::Value Script_tumbo_clear(kit::Args)
{
    using namespace player_swole;
    line(1);
    sprite_index = spr_tumbo_clear;
    line(2);
    if (InputPressed(input::INPUT_VERB::ACTION, undefined).Truth()) PlatterPlay("spring"_s);
    line(3);
    animate_actor();
    return Value();
}

} // namespace game
