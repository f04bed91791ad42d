// enter_swumbo: every normal-form player becomes swole, with a short freeze,
// a shake and the transformation sound; outside a zone transition it plays
// the change through swumbo_state_transform.

#include "game/core/player_states/SwoleNames.h"

namespace game {

// enter_swumbo(): on every instance of the player that is not swole.
kit::Value Script_enter_swumbo(kit::Args)
{
    using namespace player_swole;
    with(obj_tumbo, [] {
        if (is_swole) return;
        line(1);
        is_swole = true;
        timr = 0;
        destroy_hitbox();
        line(2);
        screenpause(20);
        screenshake(10, 5);
        line(3);
        if (Value(QV)[in_zone_transition].get().Truth()) {
            pause_frames = 30;
        } else {
            // A return transformation still running is turned round: the
            // state it was started from stays the one to map, since the
            // transformation itself has no twin and would map onto itself.
            if (Value(state) != Value(swumbo_state_transform)) pre_transform_state = state;
            state = Value(swumbo_state_transform);
        }
        line(4);
        PlatterPlay(snd_sfx_149);
    });
    return Value();
}

} // namespace game
