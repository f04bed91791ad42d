// enter_cannon(cannon): the player gets into a cannon and waits there, in
// the waiting state of whichever form it is in. The swole form's own entry
// differs only in where the impact effect goes.

#include "game/core/player_states/CannonNames.h"
#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace player_cannon {

void EnterCannon(const Value& cannon, const Value& wait_state, bool effect_on_decals)
{
    line(1);
    destroy_hurtbox();
    line(2);
    cannon[loaded] = true;
    line(3);
    PlatterPlay("bubble"_s);
    line(4);
    if (effect_on_decals) {
        // A room without a "decals" layer would raise; the impact then goes
        // at the player's depth.
        player_dig::MakeImpact();
    } else {
        instance_create_depth(x, y, depth, obj_impact);
    }
    line(5);
    state = wait_state;
    line(6);
    hspd = 0;
    vspd = 0;
    line(7);
    x = cannon[x];
    y = cannon[y];
}

} // namespace player_cannon

kit::Value Script_enter_cannon(kit::Args args)
{
    using namespace player_cannon;
    const Value cannon = args[0];
    EnterCannon(cannon, is_swole.get().Truth() ? Value(swumbo_state_cannon) : Value(actor_state_cannon), false);
    return Value();
}

} // namespace game
