// tumbo_groundpound_hit(strong_bounce): the ground pound strikes. The player
// bounces back up into the normal state with a squash and stretch; one
// action press in the last five frames, or a caller that asks for it, makes
// the bounce strong and leaves a shockwave hitbox. A moving platform under
// the player that rose last frame is held back by half that rise.

#include "game/core/player_states/PoundDashNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_groundpound_hit(kit::Args args)
{
    using namespace core::player_pound_dash;
    line(1);
    bool strong_bounce = args.opt(0, false).Truth();
    line(2);
    AddGummy(1.2, 0.2, 1, 3);
    AddGummy(0.5, 2, 4, 3);
    AddGummy(1, 1, 2);
    line(3);
    PlatterPlay("grounded"_s);
    line(4);
    timrgp = 0;
    line(5);
    const bool buffered = get_input_buffer_result(j_action_buffer, 5).Truth();
    line(6);
    vspd = -4;
    line(7);
    if (buffered) {
        strong_bounce = true;
        vspd -= 0.4;
    }
    line(8);
    const Value platform = instance_place(x, y + 2, obj_moving_platform);
    if (platform != Value(noone)) {
        const Value rise = platform[y] - platform[yprevious];
        if (rise < 0) platform[vspd] -= rise / 2;
    }
    line(9);
    destroy_hitbox();
    line(10);
    if (strong_bounce) create_hitbox(x, y, spr_tumbo_shockwave, integer(0), 90, integer(0), false);
    line(11);
    screenshake(5, 2);
    screenpause(2);
    line(12);
    grounded = false;
    state = Value(actor_state_normal);
    return Value();
}

} // namespace game
